/*
 * Lines, rectangles and text all end as premultiplied ink blended into rows of the target bitmap.
 * Callers' coordinates get the offset added once, in drawLine or through visiblePart, and are cut
 * to the clip before a row is touched. The clip starts as the bitmap's bounds, which keeps row
 * access in range. drawRect and the drawString that takes a rectangle change the state for their
 * own use, under a Scope that puts it back.
 */
#include "platform/gui/CDrawContext.h"

#include "platform/gui/Blend.h"
#include "platform/gui/GlyphAtlas.h"
#include "platform/os/Utf8.h"

#include <algorithm>
#include <cmath>

namespace kelvanor {
namespace {

CPoint transposed(CPoint point)
{
    return {point.y, point.x};
}

/// Visits a line that is no higher than it is wide, but only its columns from `left` up to `right`: its
/// length then costs nothing.
template <typename Visit>
void traceShallowLine(CPoint from, CPoint to, int left, int right, Visit visit)
{
    // drawLine has ruled out equal points and put the longer extent on x, so the divisor is not
    // zero and the slope stays between -1 and 1. Subtracting as doubles avoids integer overflow.
    const double slope = (static_cast<double>(to.y) - from.y) / (static_cast<double>(to.x) - from.x);
    // A line from x = -1000 to x = 5 with `left` 0 starts at column 0 and paints up to column 4,
    // as 5 is the end point.
    const int first = std::max(left, std::min(from.x, to.x));
    const int last = std::min(right - 1, std::max(from.x, to.x));
    for (int x = first; x <= last; ++x)
        if (x != to.x)
            visit(CPoint{x, os::saturated(std::llround(from.y + slope * (static_cast<double>(x) - from.x)))});
}

} // namespace

CDrawContext::CDrawContext(CBitmap& bitmap) : target(bitmap)
{
    state.clip = bitmap.getBounds();
}

void CDrawContext::drawLine(CPoint from, CPoint to)
{
    const CRect& clip = state.clip;
    if (from == to || clip.empty())
        return;
    from = from + state.offset;
    to = to + state.offset;

    // The test of each point is still needed, because the tracing limits only the longer axis to
    // the clip.
    const auto plot = [&, ink = premultiplied(state.frameColor)](CPoint point) {
        if (!clip.contains(point))
            return;
        Pixel& pixel = target.getRow(point.y)[point.x];
        pixel = over(ink, pixel);
    };
    // The difference of two ints may not fit an int, hence 64 bits. A steep line is traced with x
    // and y swapped, so that it gets one pixel in each row without gaps, and `plot` receives the
    // points swapped back.
    if (std::abs(std::int64_t{to.x} - from.x) >= std::abs(std::int64_t{to.y} - from.y))
        traceShallowLine(from, to, clip.left, clip.right, plot);
    else
        traceShallowLine(transposed(from), transposed(to), clip.top, clip.bottom,
                         [&](CPoint point) { plot(transposed(point)); });
}

void CDrawContext::lineTo(CPoint point)
{
    // The pen is kept without the offset, since drawLine adds it.
    drawLine(pen, point);
    pen = point;
}

void CDrawContext::drawRect(const CRect& rect)
{
    const Scope scope(*this);
    setFillColor(state.frameColor);
    const CRect inside = rect.insetBy({1, 1});
    // A rectangle two pixels wide is all edge and has no inside, so it is filled whole.
    if (inside.empty()) {
        fillRect(rect);
        return;
    }
    // The four strips do not overlap: the sides leave out the top and bottom rows. A translucent
    // colour is thus blended just once at the corners.
    fillRect({rect.left, rect.top, rect.right, inside.top});
    fillRect({rect.left, inside.top, inside.left, inside.bottom});
    fillRect({inside.right, inside.top, rect.right, inside.bottom});
    fillRect({rect.left, inside.bottom, rect.right, rect.bottom});
}

void CDrawContext::fillRect(const CRect& rect)
{
    const CRect area = visiblePart(rect);
    if (area.empty())
        return;
    const Pixel ink = premultiplied(state.fillColor);
    for (int y = area.top; y < area.bottom; ++y) {
        const auto row = target.getRow(y).subspan(area.left, area.width());
        if (alphaOf(ink) == 255)
            std::ranges::fill(row, ink);
        else
            std::ranges::transform(row, row.begin(), [ink](Pixel beneath) { return over(ink, beneath); });
    }
}

void CDrawContext::drawString(std::string_view text, CPoint baseline)
{
    const GlyphAtlas& font = GlyphAtlas::normalFontSmall();
    const auto inkRow = [ink = premultiplied(state.fontColor)](std::span<const Pixel> from,
                                                               std::span<Pixel> to) {
        // Only the alpha of an atlas pixel counts, as the share of ink to lay down.
        std::ranges::transform(from, to, to.begin(), [ink](Pixel coverage, Pixel beneath) {
            return over(scaled(ink, alphaOf(coverage)), beneath);
        });
    };
    // takeCharacter shortens `text` from the front, which is what ends this loop.
    while (!text.empty()) {
        const GlyphAtlas::Glyph& glyph = font.glyphFor(os::takeCharacter(text));
        forEachRow(font.getBitmap(), GlyphAtlas::kInk.movedBy(baseline), glyph.cell, inkRow);
        baseline = baseline + CPoint{glyph.advance, 0};
    }
}

void CDrawContext::drawString(std::string_view text, const CRect& rect, CHoriTxtAlign align)
{
    if (rect.empty())
        return;
    const Scope scope(*this);
    clipTo(rect);
    // A text that is too long shows its beginning.
    const int room = std::max(0, rect.width() - getStringWidth(text));
    // A text of 60 pixels in a width of 100 leaves a room of 40 and an indent of 0, 20 or 40. At
    // 130 pixels the room is 0, whatever the alignment.
    const int indent = align == kLeftText ? 0 : align == kCenterText ? room / 2 : room;
    drawString(text, rect.topLeft() + CPoint{indent, rect.height() / 2 + GlyphAtlas::kCapitalHeight / 2});
}

int CDrawContext::getStringWidth(std::string_view text)
{
    const GlyphAtlas& font = GlyphAtlas::normalFontSmall();
    int width = 0;
    while (!text.empty())
        width += font.glyphFor(os::takeCharacter(text)).advance;
    return width;
}

} // namespace kelvanor
