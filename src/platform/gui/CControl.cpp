#include "platform/gui/CControl.h"

#include "platform/gui/CFrame.h"
#include "platform/gui/UnitRange.h"

#include <utility>

namespace kelvanor {

CControl::CControl(const CRect& size, CControlListener* listener, int tag, SharedBitmap background)
    : CView(size, std::move(background)), controlListener(listener), controlTag(tag)
{}

bool CControl::isTypeOf(std::string_view name) const
{
    return name == "CControl" || CView::isTypeOf(name);
}

CControlListener* CControl::getActiveListener() const
{
    const bool cutOff = wasRemoved() || (getFrame() && getFrame()->isAbandoned());
    return cutOff ? nullptr : getListener();
}

void CControl::bounceValue()
{
    controlValue = toUnitRange(controlValue);
}

bool CControl::isDirty() const
{
    return CView::isDirty() || controlValue != drawnValue;
}

void CControl::setDirty(bool on)
{
    CView::setDirty(on);
    if (!on)
        drawnValue = controlValue;
}

void CControl::beginEdit()
{
    if (!isAttached() || !getFrame())
        return;
    const CFrame::Hold hold(getFrame());
    getFrame()->gestures.begin(getTag(), this);
}

void CControl::endEdit()
{
    const CFrame::Hold hold(getFrame());
    if (getFrame())
        getFrame()->gestures.end(*this);
}

bool CControl::isEditing() const
{
    return getFrame() && getFrame()->gestures.isOpen(*this);
}

bool CControl::checkDefaultValue(Buttons buttons)
{
    if (buttons != (kControl | kLButton))
        return false;
    beginEdit();
    changeValue(defaultValue);
    endEdit();
    return true;
}

void CControl::reportValue()
{
    if (CControlListener* const listener = getActiveListener())
        listener->valueChanged(*this);
}

void CControl::reportAs(int tag, float value)
{
    const int ownTag = std::exchange(controlTag, tag);
    const float ownValue = std::exchange(controlValue, value);
    reportValue();
    controlTag = ownTag;
    controlValue = ownValue;
}

void CControl::changeValue(float value)
{
    if (value == getValue())
        return;
    setValue(value);
    // The hand should not have to wait for the next idle.
    invalid();
    reportValue();
}

void CControl::editValue(float value)
{
    const float bounded = toUnitRange(value);
    if (bounded == getValue())
        return;
    beginEdit();
    changeValue(bounded);
    endEdit();
}

} // namespace kelvanor
