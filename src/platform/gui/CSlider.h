#pragma once

#include "platform/gui/DragControl.h"

namespace kelvanor {

/// A handle that keeps its distance from the pointer. It is horizontal unless its style has `kVertical`,
/// and 0 is at the left or bottom unless the style has `kRight` or `kTop`.
class CSlider : public DragControl {
public:
    /// The handle's left or top edge runs from `minPos` to `maxPos`, in the parent's coordinates.
    CSlider(const CRect& size, CControlListener* listener, int tag, int minPos, int maxPos,
            SharedBitmap handle, SharedBitmap background, CPoint offset = {}, int style = kHorizontal);
    /// The whole handle stays within `rangeHandle` pixels, which begin `offsetHandle` into the slider.
    CSlider(const CRect& size, CControlListener* listener, int tag, CPoint offsetHandle, int rangeHandle,
            SharedBitmap handle, SharedBitmap background, CPoint offset = {}, int style = kHorizontal);

    bool isTypeOf(std::string_view name) const override;

    /// On, as at first, a press beside the handle brings the handle there; off, it is not handled.
    void setFreeClick(bool on) { freeClick = on; }

    bool isVertical() const { return (sliderStyle & kVertical) != 0; }
    /// How many pixels the handle moves between 0 and 1.
    int getTravel() const { return travel; }
    CPoint getOffsetHandle() const { return handleOffset; }
    /// Where the handle is now.
    CRect getHandleRect() const;

    void draw(CDrawContext& context) override;
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;

private:
    float valuePerMove(CPoint distance) const override;
    int along(CPoint point) const { return isVertical() ? point.y : point.x; }
    CPoint pointAlong(int distance) const { return isVertical() ? CPoint{0, distance} : CPoint{distance, 0}; }
    /// Whether the value falls as the coordinate rises.
    bool isReversed() const;
    CPoint handleSize() const;

    int sliderStyle;
    SharedBitmap handleBitmap;
    CPoint backgroundOffset;
    CPoint handleOffset;
    int travel = 0;
    bool freeClick = true;
};

/// These two take `CSlider`'s arguments, and have their own direction whatever the style says.
class CVerticalSlider : public CSlider {
public:
    template <typename Start>
    CVerticalSlider(const CRect& size, CControlListener* listener, int tag, Start start, int extent,
                    const SharedBitmap& handle, const SharedBitmap& background, CPoint offset = {},
                    int style = 0)
        : CSlider(size, listener, tag, start, extent, handle, background, offset, style | kVertical)
    {}

    bool isTypeOf(std::string_view name) const override;
};

class CHorizontalSlider : public CSlider {
public:
    template <typename Start>
    CHorizontalSlider(const CRect& size, CControlListener* listener, int tag, Start start, int extent,
                      const SharedBitmap& handle, const SharedBitmap& background, CPoint offset = {},
                      int style = 0)
        : CSlider(size, listener, tag, start, extent, handle, background, offset, style & ~kVertical)
    {}

    bool isTypeOf(std::string_view name) const override;
};

} // namespace kelvanor
