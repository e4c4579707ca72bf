#include "editor/framework/nHighlightSheet.h"

#include "platform/gui/CDrawContext.h"

#include <utility>

namespace kelvanor {

nHighlightSheet::nHighlightSheet(const CRect& size, int tag, int stripColumn, int ownBand, SharedDIB strip)
    : nPage(size, tag, 0),
      column(stripColumn),
      band(ownBand),
      backgroundCopy(size),
      highlightStrip(std::move(strip))
{}

void nHighlightSheet::setValue(float value)
{
    if (value == getValue())
        return;
    iControl::setValue(value); // NOLINT(bugprone-parent-virtual-call): a sheet is no page of a switch.
    setDirty();
}

void nHighlightSheet::copyLitBackground(const CView& child, Canvas& target) const
{
    const CPoint offset = stripOffset() + child.getViewSize().topLeft();
    if (highlightStrip)
        target.copyFrom(*highlightStrip, offset.x, offset.y);
}

void nHighlightSheet::attached(CViewContainer* parent)
{
    nPage::attached(parent);
    copyParentBackground(*this, backgroundCopy);
}

void nHighlightSheet::drawBackgroundRect(CDrawContext& context, const CRect& updateRect)
{
    const CDrawContext::Scope scope(context);
    context.clipTo(updateRect);
    const CRect whole{0, 0, getWidth(), getHeight()};
    if (isLit() && highlightStrip)
        highlightStrip->drawTransparent(context, whole, stripOffset());
    else
        backgroundCopy.drawTransparent(context, whole);
}

CView* nHighlightSheet::getViewAt(CPoint where, bool deep) const
{
    CView* const view = nPage::getViewAt(where, deep);
    return view ? view : getView(0);
}

} // namespace kelvanor
