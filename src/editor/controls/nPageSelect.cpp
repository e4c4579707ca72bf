/*
 * Previews its page value while the left button is held over it, and goes back to the value at the
 * press when the pointer leaves.
 */
#include "editor/controls/nPageSelect.h"

namespace kelvanor {

nPageSelect::nPageSelect(const CRect& size, CControlListener* listener, int tag, int page)
    : CControl(size, listener, tag), pageValue(page)
{}

bool nPageSelect::isTypeOf(std::string_view name) const
{
    return name == "nPageSelect" || CControl::isTypeOf(name);
}

CMouseEventResult nPageSelect::onMouseDown(CPoint where, Buttons buttons)
{
    valueAtPress = getValue();
    // The press counts as a first move, so valueAtPress must be stored before setValue replaces
    // the value.
    return onMouseMoved(where, buttons);
}

CMouseEventResult nPageSelect::onMouseMoved(CPoint where, Buttons buttons)
{
    if ((buttons & kLButton) == 0)
        return kMouseEventNotHandled;
    setValue(getViewSize().contains(where) ? static_cast<float>(pageValue) : valueAtPress);
    return kMouseEventHandled;
}

CMouseEventResult nPageSelect::onMouseUp(CPoint /*where*/, Buttons buttons)
{
    if (buttons == 0)
        setValue(valueAtPress);
    else
        reportValue();
    return kMouseEventHandled;
}

} // namespace kelvanor
