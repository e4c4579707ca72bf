#pragma once

// Controls whose value follows where on them the pointer is.

#include "platform/gui/Buttons.h"

namespace kelvanor {

/// Divides its length into positions, from 0 at the top or left to 1.
class PositionSwitch : public HeldButton {
public:
    using HeldButton::onWheel;
    bool onWheel(CPoint where, float distance, Buttons buttons) override;

protected:
    /// With no `positionCount` there is a position for each image.
    PositionSwitch(const CRect& size, CControlListener* listener, int tag, const Filmstrip& images,
                   const SharedBitmap& background, int direction, int positionCount);

private:
    void onPress(CPoint where) override { onDrag(where); }
    void onDrag(CPoint where) override;
    float valueOf(float position) const;

    bool vertical;
    int positions;
};

class CVerticalSwitch : public PositionSwitch {
public:
    CVerticalSwitch(const CRect& size, CControlListener* listener, int tag, const SharedBitmap& background,
                    CPoint offset = {});
    CVerticalSwitch(const CRect& size, CControlListener* listener, int tag, int subPixmaps,
                    int heightOfOneImage, int maxPositions, const SharedBitmap& background,
                    CPoint offset = {});

    bool isTypeOf(std::string_view name) const override;
};

class CHorizontalSwitch : public PositionSwitch {
public:
    /// The images lie side by side.
    CHorizontalSwitch(const CRect& size, CControlListener* listener, int tag, const SharedBitmap& background,
                      CPoint offset = {});
    /// The images lie one under the other.
    CHorizontalSwitch(const CRect& size, CControlListener* listener, int tag, int subPixmaps,
                      int heightOfOneImage, int maxPositions, const SharedBitmap& background,
                      CPoint offset = {});

    bool isTypeOf(std::string_view name) const override;
};

/// Is -1 while held on its left half (upper, with the style `kVertical`), 1 on the other, and springs back
/// to 0. Its three images are in that order: -1, 0, 1.
class CRockerSwitch : public HeldButton {
public:
    CRockerSwitch(const CRect& size, CControlListener* listener, int tag, const SharedBitmap& background,
                  CPoint offset = {}, int style = kHorizontal);
    CRockerSwitch(const CRect& size, CControlListener* listener, int tag, int heightOfOneImage,
                  const SharedBitmap& background, CPoint offset = {}, int style = kHorizontal);

    bool isTypeOf(std::string_view name) const override;

private:
    void onPress(CPoint where) override { onDrag(where); }
    void onDrag(CPoint where) override;
    void onRelease() override { changeValue(0); }
    int shownImage() const override;

    bool vertical;
};

} // namespace kelvanor
