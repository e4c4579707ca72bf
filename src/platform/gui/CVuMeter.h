#pragma once

#include "platform/gui/CControl.h"

namespace kelvanor {

/// A column of lights that its value turns on from the bottom, or with the style `kHorizontal` a row, from
/// the left. Both bitmaps show the whole meter.
class CVuMeter : public CControl {
public:
    /// With no `nbLed`, each pixel is a light.
    CVuMeter(const CRect& size, SharedBitmap on, SharedBitmap off, int nbLed, int style = kVertical);

    bool isTypeOf(std::string_view name) const override;
    void draw(CDrawContext& context) override;

private:
    CRect litPart() const;

    SharedBitmap litBitmap;
    SharedBitmap unlitBitmap;
    int lights;
    bool horizontal;
};

} // namespace kelvanor
