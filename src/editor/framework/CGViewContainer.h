#pragma once

#include "editor/framework/iCGinterface.h"
#include "platform/gui/CViewContainer.h"

namespace kelvanor {

class CDIB;

/// A container that can be hidden as a whole. Hidden, it draws nothing and takes no input, except the release
/// that ends a drag begun while it was shown. [control thread]
class CGViewContainer : public CViewContainer, public iCGinterface {
public:
    explicit CGViewContainer(const CRect& size, SharedBitmap background = {}, bool hidden = false);

    ChildList getChildList() const override { return getViews(); }

    void setHidden(bool hidden);
    bool isHidden() const { return !isVisible(); }

    void drawRect(CDrawContext& context, const CRect& updateRect) override;

    /// Includes the right and bottom edges.
    bool hitTest(CPoint where) const override;
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, Buttons buttons) override;
    using CViewContainer::onWheel;
    bool onWheel(CPoint where, CMouseWheelAxis axis, float distance, Buttons buttons) override;
};

/// Looks transparent: its background is a copy, taken when it is attached, of its nearest ancestor's.
class nCGViewContainer : public CGViewContainer {
public:
    explicit nCGViewContainer(const CRect& size, bool hidden = false);

    void attached(CViewContainer* parent) override;

private:
    std::shared_ptr<CDIB> backgroundCopy;
};

} // namespace kelvanor
