#pragma once

#include "platform/gui/CControl.h"

namespace kelvanor {

/// A value in 0..1 that is dragged with the left button, more finely with Shift. A drag is one gesture, and
/// so is a wheel step or a Ctrl-click, which goes to the default. Every change goes through `setValue`.
class DragControl : public CControl {
public:
    using CControl::CControl;

    /// How many times finer a drag is with Shift; 10 at first.
    void setZoomFactor(float factor) { zoomFactor = factor; }

    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, Buttons buttons) override;
    /// An override need not call this one, and may call `endEdit` instead.
    CMouseEventResult onMouseUp(CPoint where, Buttons buttons) override;
    using CControl::onWheel;
    bool onWheel(CPoint where, float distance, Buttons buttons) override;

protected:
    /// What moving the pointer by `distance` adds to the value, without Shift.
    virtual float valuePerMove(CPoint distance) const = 0;
    /// Makes the drag go on from the present value, with the pointer at `where`.
    void anchorDrag(CPoint where, Buttons buttons);

private:
    float zoomFactor = 10;
    // A drag is measured from an anchor and not step by step: the listener may answer each report with a
    // rounded value, in which small steps would be lost.
    CPoint anchorPoint;
    float anchorValue = 0;
    Buttons anchorButtons = 0;
    CPoint lastPoint;
};

} // namespace kelvanor
