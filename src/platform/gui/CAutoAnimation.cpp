#include "platform/gui/CAutoAnimation.h"

namespace kelvanor {

bool CAutoAnimation::isTypeOf(std::string_view name) const
{
    return name == "CAutoAnimation" || CMovieBitmap::isTypeOf(name);
}

CMouseEventResult CAutoAnimation::onMouseDown(CPoint /*where*/, Buttons buttons)
{
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    runningImage = 0;
    editValue(getValue() == 0 ? 1.0f : 0.0f);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CAutoAnimation::onIdle()
{
    if (getValue() == 0)
        return;
    runningImage = (runningImage + 1) % getImages().count;
    setDirty();
}

} // namespace kelvanor
