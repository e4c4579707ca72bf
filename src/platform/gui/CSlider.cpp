/*
 * Turns a value between 0 and 1 into a handle's place on one axis, and movements of the pointer
 * back into changes of the value. Both directions rest on `travel` and `isReversed`, so
 * `getHandleRect` and `valuePerMove` must stay each other's inverse. A press is first tested
 * against the handle, then passed to `DragControl`, and may finally make the handle jump.
 */
#include "platform/gui/CSlider.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/UnitRange.h"

namespace kelvanor {
namespace {

/// Of the grey block that stands in for a missing handle bitmap.
constexpr int kPlainHandleLength = 6;

// The subtraction is done in 64 bits, so that distant ends cannot overflow. From 10 to 110 gives
// 100; a range that runs backwards gives 0.
int lengthBetween(int from, int to)
{
    return std::max(0, os::saturated(std::int64_t{to} - from));
}

} // namespace

// Delegates first, because `along` and `pointAlong` need the style, and then replaces the offset
// and the travel. A horizontal slider whose left edge is at 20, with positions 30 to 130, gets the
// offset 10 and the travel 100.
CSlider::CSlider(const CRect& size, CControlListener* listener, int tag, int minPos, int maxPos,
                 SharedBitmap handle, SharedBitmap background, CPoint offset, int style)
    : CSlider(size, listener, tag, CPoint{}, 0, std::move(handle), std::move(background), offset, style)
{
    handleOffset = pointAlong(minPos) - pointAlong(along(size.topLeft()));
    travel = lengthBetween(minPos, maxPos);
}

// A range of 100 with a handle 20 long leaves a travel of 80. `travel` has to be declared after
// the style and the bitmap, since `handleSize` reads both while the members are being initialised.
CSlider::CSlider(const CRect& size, CControlListener* listener, int tag, CPoint offsetHandle, int rangeHandle,
                 SharedBitmap handle, SharedBitmap background, CPoint offset, int style)
    : DragControl(size, listener, tag, std::move(background)),
      sliderStyle(style),
      handleBitmap(std::move(handle)),
      backgroundOffset(offset),
      handleOffset(offsetHandle),
      travel(lengthBetween(along(handleSize()), rangeHandle))
{}

bool CSlider::isTypeOf(std::string_view name) const
{
    return name == "CSlider" || CControl::isTypeOf(name);
}

bool CSlider::isReversed() const
{
    // Vertical coordinates grow downwards, so a vertical slider with 0 at the bottom is the
    // reversed case.
    return isVertical() ? !(sliderStyle & kTop) : (sliderStyle & kRight) != 0;
}

CPoint CSlider::handleSize() const
{
    if (handleBitmap)
        return handleBitmap->getBounds().bottomRight();
    return isVertical() ? CPoint{getWidth(), kPlainHandleLength} : CPoint{kPlainHandleLength, getHeight()};
}

CRect CSlider::getHandleRect() const
{
    const float value = toUnitRange(getValue());
    // With the value 0.25, a reversed slider puts its handle at 0.75 of the travel.
    const int distance = nearestStep(isReversed() ? 1 - value : value, travel);
    const CPoint corner = getViewSize().topLeft() + handleOffset + pointAlong(distance);
    return CRect::between(corner, corner + handleSize());
}

void CSlider::draw(CDrawContext& context)
{
    if (getBackground() && !getTransparency())
        getBackground()->draw(context, getViewSize(), backgroundOffset);
    if (handleBitmap) {
        handleBitmap->draw(context, getHandleRect());
    } else {
        context.setFillColor(kGreyCColor);
        context.fillRect(getHandleRect());
    }
}

CMouseEventResult CSlider::onMouseDown(CPoint where, Buttons buttons)
{
    const CRect handle = getHandleRect();
    const bool onHandle = handle.containsWithEdges(where);
    // An unhandled press goes on to the views beneath the slider.
    if (!onHandle && !freeClick)
        return kMouseEventNotHandled;

    const CMouseEventResult result = DragControl::onMouseDown(where, buttons);
    // The jump needs a drag that the base class has accepted, and Shift suppresses it. It is
    // measured from the handle's centre: with a travel of 100, a press 30 pixels to the right of
    // it raises 0.2 to 0.5.
    if (result == kMouseEventHandled && !onHandle && !(buttons & kShift)) {
        changeValue(toUnitRange(toUnitRange(getValue()) + valuePerMove(where - handle.centre())));
        anchorDrag(where, buttons);
    }
    return result;
}

float CSlider::valuePerMove(CPoint distance) const
{
    // A handle that fills its range has no travel; the share is then 0 instead of a division by
    // zero.
    const float share = travel > 0 ? static_cast<float>(along(distance)) / static_cast<float>(travel) : 0;
    return isReversed() ? -share : share;
}

bool CVerticalSlider::isTypeOf(std::string_view name) const
{
    return name == "CVerticalSlider" || CSlider::isTypeOf(name);
}

bool CHorizontalSlider::isTypeOf(std::string_view name) const
{
    return name == "CHorizontalSlider" || CSlider::isTypeOf(name);
}

} // namespace kelvanor
