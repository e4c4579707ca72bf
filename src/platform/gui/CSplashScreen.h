#pragma once

#include "platform/gui/CControl.h"

namespace kelvanor {

/// An invisible button that lays its bitmap over the frame until the next click or key. It reports 1 as the
/// picture appears and 0 as it goes.
class CSplashScreen : public CControl {
public:
    /// `displayRect` is in the parent's coordinates, but may reach outside the parent.
    CSplashScreen(const CRect& size, CControlListener* listener, int tag, SharedBitmap background,
                  const CRect& displayRect, CPoint offset = {});

    bool isTypeOf(std::string_view name) const override;
    void draw(CDrawContext& /*context*/) override {}
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    void removed() override;

private:
    class Picture;

    void dismiss();

    CRect pictureRect;
    CPoint pictureOffset;
    /// Owned by the frame.
    Picture* picture = nullptr;
};

} // namespace kelvanor
