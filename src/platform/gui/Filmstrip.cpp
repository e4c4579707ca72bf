/*
 * Finds the image for a value and draws it by shifting the bitmap's offset by whole steps.
 */
#include "platform/gui/Filmstrip.h"

#include "platform/gui/UnitRange.h"

namespace kelvanor {
namespace {

int imagesIn(int stripLength, int imageLength)
{
    // Only whole images count: a strip of 100 with images of 30 holds 3. One too short still
    // counts as 1, so that `imageFor` never gets a negative number of steps.
    return imageLength > 0 ? std::max(1, stripLength / imageLength) : 1;
}

} // namespace

Filmstrip Filmstrip::column(const CRect& view, const SharedBitmap& bitmap, CPoint offset)
{
    return column(imagesIn(bitmap ? bitmap->getHeight() : 0, view.height()), view.height(), offset);
}

Filmstrip Filmstrip::row(const CRect& view, const SharedBitmap& bitmap, CPoint offset)
{
    return {imagesIn(bitmap ? bitmap->getWidth() : 0, view.width()), {view.width(), 0}, offset};
}

Filmstrip Filmstrip::column(int count, int heightOfOneImage, CPoint offset)
{
    return {std::max(1, count), {0, heightOfOneImage}, offset};
}

int Filmstrip::imageFor(float value) const
{
    return nearestStep(value, count - 1);
}

void Filmstrip::draw(CDrawContext& context, const CView& view, int index) const
{
    // The product is formed in 64 bits, where two ints cannot overflow, before it is narrowed to a
    // coordinate.
    const auto times = [index](std::int64_t length) { return os::saturated(length * index); };
    if (const CBitmap* const bitmap = view.getBackground())
        bitmap->draw(context, view.getViewSize(), offset + CPoint{times(step.x), times(step.y)});
}

} // namespace kelvanor
