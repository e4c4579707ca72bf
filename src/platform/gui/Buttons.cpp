#include "platform/gui/Buttons.h"

#include <utility>

namespace kelvanor {
namespace {

constexpr int kTwoImages = 2;

float toggled(float value)
{
    return value == 0 ? 1.0f : 0.0f;
}

} // namespace

COnOffButton::COnOffButton(const CRect& size, CControlListener* listener, int tag,
                           const SharedBitmap& background, int style)
    : CMovieBitmap(
          size, listener, tag,
          Filmstrip{kTwoImages, style & kHorizontal ? CPoint{size.width(), 0} : CPoint{0, size.height()}, {}},
          background)
{}

bool COnOffButton::isTypeOf(std::string_view name) const
{
    return name == "COnOffButton" || CMovieBitmap::isTypeOf(name);
}

CMouseEventResult COnOffButton::onMouseDown(CPoint /*where*/, Buttons buttons)
{
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    editValue(toggled(getValue()));
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

HeldButton::HeldButton(const CRect& size, CControlListener* listener, int tag, const Filmstrip& images,
                       const SharedBitmap& background)
    : CMovieBitmap(size, listener, tag, images, background)
{}

CMouseEventResult HeldButton::onMouseDown(CPoint where, Buttons buttons)
{
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    held = true;
    beginEdit();
    onPress(where);
    return kMouseEventHandled;
}

CMouseEventResult HeldButton::onMouseMoved(CPoint where, Buttons buttons)
{
    if (!held || !(buttons & kLButton))
        return kMouseEventNotHandled;
    onDrag(where);
    return kMouseEventHandled;
}

CMouseEventResult HeldButton::onMouseUp(CPoint /*where*/, Buttons /*buttons*/)
{
    if (!std::exchange(held, false))
        return kMouseEventNotHandled;
    onRelease();
    endEdit();
    return kMouseEventHandled;
}

CMovieButton::CMovieButton(const CRect& size, CControlListener* listener, int tag,
                           const SharedBitmap& background, CPoint offset)
    : CMovieButton(size, listener, tag, size.height(), background, offset)
{}

CMovieButton::CMovieButton(const CRect& size, CControlListener* listener, int tag, int heightOfOneImage,
                           const SharedBitmap& background, CPoint offset)
    : HeldButton(size, listener, tag, Filmstrip::column(kTwoImages, heightOfOneImage, offset), background)
{}

bool CMovieButton::isTypeOf(std::string_view name) const
{
    return name == "CMovieButton" || CMovieBitmap::isTypeOf(name);
}

void CMovieButton::onPress(CPoint where)
{
    valueAtPress = getValue();
    inside = false;
    onDrag(where);
}

void CMovieButton::onDrag(CPoint where)
{
    // Only crossing the edge counts. A listener that sets the value back is not told again at every move.
    const bool wasInside = std::exchange(inside, getViewSize().containsWithEdges(where));
    if (inside != wasInside)
        changeValue(inside ? toggled(valueAtPress) : valueAtPress);
}

CKickButton::CKickButton(const CRect& size, CControlListener* listener, int tag,
                         const SharedBitmap& background, CPoint offset)
    : CKickButton(size, listener, tag, size.height(), background, offset)
{}

CKickButton::CKickButton(const CRect& size, CControlListener* listener, int tag, int heightOfOneImage,
                         const SharedBitmap& background, CPoint offset)
    : HeldButton(size, listener, tag, Filmstrip::column(kTwoImages, heightOfOneImage, offset), background)
{}

bool CKickButton::isTypeOf(std::string_view name) const
{
    return name == "CKickButton" || CMovieBitmap::isTypeOf(name);
}

void CKickButton::onPress(CPoint /*where*/)
{
    kick(1);
}

void CKickButton::onRelease()
{
    kick(0);
}

/// Reports even without a change: the editor may have given the button either value in the meantime.
void CKickButton::kick(float value)
{
    setValue(value);
    invalid();
    reportValue();
}

int CKickButton::shownImage() const
{
    return isHeld() ? 1 : HeldButton::shownImage();
}

} // namespace kelvanor
