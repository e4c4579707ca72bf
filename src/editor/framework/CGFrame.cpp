/*
 * Puts the host before the frame's own children when the mouse is pressed, and sends the wheel to
 * a single view.
 */
#include "editor/framework/CGFrame.h"

#include "platform/gui/CControl.h"

namespace kelvanor {

CGFrame::CGFrame(const CRect& size, void* parentWindow, AEffGUIEditor* owner,
                 iVSTFrameCallbackInterface* frameCallback)
    : CFrame(size, parentWindow, owner), callback(frameCallback)
{}

CMouseEventResult CGFrame::onMouseDown(CPoint where, Buttons buttons)
{
    // Taken before any call out of this class, and released only once the result has been formed.
    const Hold hold(this);
    if (hostTakesClick(where))
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    return CFrame::onMouseDown(where, buttons);
}

bool CGFrame::hostTakesClick(CPoint where) const
{
    // A closed frame may have outlived the editor that is its callback.
    if (!callback || !isOpen())
        return false;

    // Set beforehand, so that a callback which finds no control and leaves it alone counts as no
    // tag.
    int tag = CControl::kNoTag;
    callback->getTagAtPoint(where.x, where.y, tag);
    return tag != CControl::kNoTag && callback->hostRequest(kHostRequestParameterClick, tag) != 0;
}

bool CGFrame::onWheel(CPoint where, CMouseWheelAxis axis, float distance, Buttons buttons)
{
    const Hold hold(this);
    // A modal view gets the wheel wherever the pointer is.
    CView* const target = getModalView() ? getModalView() : getViewAt(where);
    return target && target->onWheel(where, axis, distance, buttons);
}

} // namespace kelvanor
