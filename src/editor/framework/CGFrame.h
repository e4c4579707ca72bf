#pragma once

#include "editor/framework/iCGinterface.h"
#include "editor/framework/iVSTFrameCallbackInterface.h"
#include "platform/gui/CFrame.h"

namespace kelvanor {

/// A frame that offers every press on a tagged control to the host first. [control thread]
class CGFrame : public CFrame, public iCGinterface {
public:
    /// With a null `frameCallback`, the host is never asked.
    CGFrame(const CRect& size, void* parentWindow, AEffGUIEditor* owner,
            iVSTFrameCallbackInterface* frameCallback);

    ChildList getChildList() const override { return getViews(); }

    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    using CFrame::onWheel;
    /// Only the topmost child hears the wheel, so it does not reach through a page that lies over another.
    bool onWheel(CPoint where, CMouseWheelAxis axis, float distance, Buttons buttons) override;

private:
    bool hostTakesClick(CPoint where) const;

    iVSTFrameCallbackInterface* callback;
};

} // namespace kelvanor
