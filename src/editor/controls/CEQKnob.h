#pragma once

#include "editor/controls/ValueControl.h"
#include "editor/framework/CHighlightControl.h"
#include "editor/framework/nControlMouse.h"
#include "platform/gui/CKnob.h"

namespace kelvanor {

/// A band's knob. The right button drags it finely, and a double click or Alt resets it. [control thread]
class CEQKnob : public CKnob, public CHighlightControl, public nControlMouse {
public:
    /// `strip` has a picture for each degree, clockwise from straight up, one under the other.
    CEQKnob(const CRect& size, CControlListener* listener, int tag, HoverReport hoverReport,
            SharedBitmap strip);

    void draw(CDrawContext& context) override;
    void looseFocus() override { showCursor(true, true); }

    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseUp(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseEntered(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseExited(CPoint where, Buttons buttons) override;
    using CKnob::onWheel;
    bool onWheel(CPoint where, float distance, Buttons buttons) override;

private:
    HoverReport hover;
    SharedBitmap filmstrip;
};

} // namespace kelvanor
