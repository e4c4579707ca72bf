/*
 * Turns the pointer's travel from an anchor into a value. A press opens the edit and sets the
 * anchor, moves compute from it, and the release closes the edit.
 */
#include "platform/gui/DragControl.h"

#include "platform/gui/UnitRange.h"

namespace kelvanor {

void DragControl::anchorDrag(CPoint where, Buttons buttons)
{
    anchorPoint = where;
    anchorValue = toUnitRange(getValue());
    // Kept, this bit would make a move that lacks it look like a change of buttons.
    anchorButtons = buttons & ~kDoubleClick;
    lastPoint = where;
}

CMouseEventResult DragControl::onMouseDown(CPoint where, Buttons buttons)
{
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    if (checkDefaultValue(buttons))
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    beginEdit();
    anchorDrag(where, buttons);
    return kMouseEventHandled;
}

CMouseEventResult DragControl::onMouseMoved(CPoint where, Buttons buttons)
{
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    // New fineness must count only from here. After a drag from 0.2 to 0.7, Shift would otherwise
    // throw the value back to 0.25.
    if (buttons != anchorButtons)
        anchorDrag(lastPoint, buttons);
    if (where == lastPoint)
        return kMouseEventHandled;

    lastPoint = where;
    const float fineness = buttons & kShift ? zoomFactor : 1;
    changeValue(toUnitRange(anchorValue + valuePerMove(where - anchorPoint) / fineness));
    return kMouseEventHandled;
}

CMouseEventResult DragControl::onMouseUp(CPoint /*where*/, Buttons /*buttons*/)
{
    endEdit();
    return kMouseEventHandled;
}

bool DragControl::onWheel(CPoint /*where*/, float distance, Buttons buttons)
{
    // Unlike a drag step, this brings its own edit.
    editValue(getValue() + distance * getWheelInc() * (buttons & kShift ? kFineFactor : 1));
    // In case this came in the middle of a drag.
    anchorDrag(lastPoint, anchorButtons);
    return true;
}

} // namespace kelvanor
