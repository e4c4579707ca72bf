#pragma once

#include "editor/framework/CGViewContainer.h"
#include "editor/framework/iControl.h"

#include <optional>

namespace kelvanor {

/// A container that is shown only while its tag's value is its page number, so that the pages of one tag form
/// a switch. The value starts at 0. [control thread]
class nPage : public CGViewContainer, public iControl {
public:
    nPage(const CRect& size, int tag, int number, SharedBitmap background = {});

    void setValue(float value) override;

    // Both bases have these; the view's serve for the two.
    using CView::getViewSize;
    void setDirty(bool on = true) override { CGViewContainer::setDirty(on); }
    void setViewSize(const CRect& size, bool repaint = true) override
    {
        CGViewContainer::setViewSize(size, repaint);
    }
    void setMouseableArea(const CRect& area) override { CGViewContainer::setMouseableArea(area); }
    void setBackground(SharedBitmap background) override
    {
        CGViewContainer::setBackground(std::move(background));
    }

private:
    int pageNumber;
};

/// A page that the user moves by any place where no child takes the press. It stays inside the frame.
class nDraggablePage : public nPage {
public:
    using nPage::nPage;

    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseUp(CPoint where, Buttons buttons) override;

private:
    void moveInsideFrame(CPoint step);

    /// Set while the page is being dragged.
    std::optional<CPoint> lastPoint;
};

} // namespace kelvanor
