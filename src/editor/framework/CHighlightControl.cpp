/*
 * Strokes up to two outlines around a control, the focus one last, so that it covers the plain one
 * where they coincide.
 */
#include "editor/framework/CHighlightControl.h"

#include "platform/gui/CDrawContext.h"

namespace kelvanor {

void CHighlightControl::drawHighlight(CDrawContext& context, const CRect& rect) const
{
    constexpr CPoint kOnePixel{1, 1};
    const CRect outline = CRect::between(rect.topLeft(), rect.bottomRight() - kOnePixel);
    if (highlightColor) {
        context.setFrameColor(*highlightColor);
        context.drawRect(outline);
    }
    if (focusColor) {
        context.setFrameColor(*focusColor);
        context.drawRect(outline);
        // A second ring, one pixel further in, makes the double width.
        context.drawRect(outline.insetBy(kOnePixel));
    }
}

} // namespace kelvanor
