#pragma once

#include "editor/framework/CBitmapFont.h"
#include "editor/framework/CDIB.h"
#include "platform/gui/CControl.h"

#include <array>
#include <chrono>
#include <string>

namespace kelvanor {

/// The two-channel level meter, with held peaks.
///
/// It keeps one picture of itself unlit and one fully lit, so that a draw is four copies: of the first above
/// each level, and of the second below it. [control thread]
class nVU : public CControl {
public:
    nVU(const CRect& size, CControlListener* listener, int tag, const SharedDIB& fontStrip);

    /// The word for `setOptions`, from the option indices of "Meter Scale" and "Meter Peak/Hold".
    static constexpr int packOptions(int scale, int peakMode) { return (peakMode & 3) << 2 | (scale & 3); }
    void setOptions(int word);

    /// Linear envelopes, with 1 at full scale. With one channel, both bars show `left`.
    void setLevels(float left, float right, int channelCount);
    /// The held peaks, in dB on the chosen scale.
    std::string getReadoutText() const;

    bool isTypeOf(std::string_view name) const override;
    void attached(CViewContainer* parent) override;
    void draw(CDrawContext& context) override;
    /// The left button releases the peaks.
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;

private:
    enum PeakMode { kHoldFiveSeconds, kHoldUntilClicked, kNoPeakLines };

    /// Left and right.
    using Levels = std::array<float, 2>;

    int scale() const { return options & 3; }
    int peakMode() const { return options >> 2 & 3; }
    int scaleHeight() const;
    int rowOf(float level) const;

    void renderScale();
    void renderLabel(int y);
    void renderTick(int y, int gapLeft, int gapRight, Rgb colour);
    void renderBars();
    void drawBar(CDrawContext& context, int left, int right, float level) const;
    void drawPeakLines(CDrawContext& context) const;

    int channels = 2;
    Levels levels{};
    Levels peaks{};
    int options = 0;
    std::chrono::seconds holdUntil;
    bool needsScale = true;

    CDIB backgroundLayer;
    CDIB litLayer;
    CDIB unlitLayer;
    CBitmapFont font;
};

} // namespace kelvanor
