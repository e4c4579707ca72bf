#pragma once

#include "platform/gui/CMovieBitmap.h"

namespace kelvanor {

/// A click starts and stops it. While its value is not 0, each idle shows its next image.
class CAutoAnimation : public CMovieBitmap {
public:
    using CMovieBitmap::CMovieBitmap;

    bool isTypeOf(std::string_view name) const override;
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    void onIdle() override;

private:
    int shownImage() const override { return getValue() != 0 ? runningImage : 0; }

    int runningImage = 0;
};

} // namespace kelvanor
