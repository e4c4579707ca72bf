#pragma once

#include "platform/gui/DragControl.h"
#include "platform/gui/Filmstrip.h"

namespace kelvanor {

/// Turns through 270 degrees, as the editor's `KnobMode` says; in linear mode 200 pixels cover the range.
/// Over its background it shows the handle bitmap, or else a line.
class CKnob : public DragControl {
public:
    CKnob(const CRect& size, CControlListener* listener, int tag, SharedBitmap background = {},
          SharedBitmap handle = {}, CPoint offset = {});

    bool isTypeOf(std::string_view name) const override;
    void draw(CDrawContext& context) override;
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, Buttons buttons) override;

private:
    float valuePerMove(CPoint distance) const override;
    bool isCircular() const;
    void turnTowards(CPoint where);

    SharedBitmap handleBitmap;
    CPoint backgroundOffset;
};

/// A knob that shows one image of its bitmap for each value.
class CAnimKnob : public CKnob {
public:
    CAnimKnob(const CRect& size, CControlListener* listener, int tag, const SharedBitmap& background,
              CPoint offset = {});
    CAnimKnob(const CRect& size, CControlListener* listener, int tag, int subPixmaps, int heightOfOneImage,
              const SharedBitmap& background, CPoint offset = {});

    bool isTypeOf(std::string_view name) const override;
    void draw(CDrawContext& context) override;

private:
    Filmstrip filmstrip;
};

} // namespace kelvanor
