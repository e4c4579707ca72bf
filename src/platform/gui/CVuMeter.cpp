/*
 * Draws the unlit picture whole, then the lit one over it, clipped to the share that the value has
 * reached.
 */
#include "platform/gui/CVuMeter.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/UnitRange.h"

namespace kelvanor {

CVuMeter::CVuMeter(const CRect& size, SharedBitmap on, SharedBitmap off, int nbLed, int style)
    : CControl(size),
      litBitmap(std::move(on)),
      unlitBitmap(std::move(off)),
      lights(nbLed),
      horizontal((style & kHorizontal) != 0)
{}

bool CVuMeter::isTypeOf(std::string_view name) const
{
    return name == "CVuMeter" || CControl::isTypeOf(name);
}

CRect CVuMeter::litPart() const
{
    // At least 1, since without lights this is also the count that the step is divided by.
    const int length = std::max(1, horizontal ? getWidth() : getHeight());
    const int count = lights > 0 ? lights : length;
    // Multiplying first, in 64 bits, keeps precision: 50 pixels, 10 lights and a value of 0.5 give
    // 50 * 5 / 10 = 25.
    const int litLength = static_cast<int>(std::int64_t{length} * nearestStep(getValue(), count) / count);
    const CRect& whole = getViewSize();
    // A vertical meter is moved down by 25 here, which leaves its lower 25 pixels.
    return whole.intersection(
        whole.movedBy(horizontal ? CPoint{litLength - length, 0} : CPoint{0, length - litLength}));
}

void CVuMeter::draw(CDrawContext& context)
{
    if (unlitBitmap)
        unlitBitmap->draw(context, getViewSize());
    const CDrawContext::Scope scope(context);
    context.clipTo(litPart());
    if (litBitmap)
        litBitmap->draw(context, getViewSize());
}

} // namespace kelvanor
