#pragma once

#include "editor/framework/CDIB.h"
#include "editor/framework/nPage.h"

namespace kelvanor {

/// A column of controls that lights up while its tag's value is its band. It is always shown.
/// [control thread]
class nHighlightSheet : public nPage {
public:
    /// `strip` holds the lit pictures of all sheets side by side, and this one's is at `stripColumn`.
    nHighlightSheet(const CRect& size, int tag, int stripColumn, int ownBand, SharedDIB strip);

    bool isLit() const { return getValue() == static_cast<float>(band); }
    void setValue(float value) override;

    /// As `copyParentBackground`, but takes what lies under `child` while the sheet is lit.
    void copyLitBackground(const CView& child, Canvas& target) const;

    void attached(CViewContainer* parent) override;
    void drawBackgroundRect(CDrawContext& context, const CRect& updateRect) override;

    /// The first child stands in for the sheet's empty places: it gets the wheel there.
    CView* getViewAt(CPoint where, bool deep = false) const override;

private:
    CPoint stripOffset() const { return {os::saturated(std::int64_t{getWidth()} * column), 0}; }

    int column;
    int band;
    CDIB backgroundCopy;
    SharedDIB highlightStrip;
};

} // namespace kelvanor
