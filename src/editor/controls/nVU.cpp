/*
 * Paints a two-bar level meter with peak lines, and gives the peaks as text. Scale and bars are
 * rendered ahead into an unlit and a lit layer, and again after new options; a draw then copies
 * the part above the level from one and the part below it from the other. New levels raise the
 * peaks and extend their hold, but it is drawing that lets expired peaks fall. Levels are linear,
 * with 1 for full scale.
 */
#include "editor/controls/nVU.h"

#include "docs/NumberText.h"
#include "editor/framework/Blending.h"
#include "platform/gui/CDrawContext.h"
#include "platform/os/Clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvanor {
namespace {

// For FS, K-12, K-14 and K-20. On a meter 245 pixels high, each exponent puts its scale's 0 dB on a label.
constexpr std::array meterExponents{6.6, 6.75, 7.2, 6.9};
// Added to the decibels, so K-14 reads 0 at 14 dB below full scale. The order must match
// meterExponents, as scale() indexes both.
constexpr std::array meterScaleOffsets{0, 12, 14, 20};

// 20 * log10(8) is about 18.06, so this and kTopDecibels name the same top and must change
// together.
constexpr double kTopLevel = 8;
constexpr double kTopDecibels = 18;
constexpr std::chrono::seconds kHoldTime{5};
constexpr std::string_view kSilence = "-inf";

constexpr int kMargin = 10; ///< Above and below the scale, and beside each bar.
constexpr int kBarWidth = 20;
constexpr int kTickStart = 34; ///< From either side.
constexpr int kRowsPerTick = 3;
// Has to stay a multiple of kRowsPerTick, because renderScale steps by that and tests just those
// rows for a label.
constexpr int kRowsPerLabel = 15;
constexpr float kBottomHue = 180;

constexpr Rgb kUnlitColour = Rgb::grey(0x20);
constexpr Rgb kTickColour = Rgb::grey(0x40);
constexpr Rgb kLabelColour = Rgb::grey(0xA0);

std::chrono::seconds now()
{
    // Fractions are cut off, so with the strict comparison in draw a peak is held for between 5
    // and 6 seconds.
    return std::chrono::duration_cast<std::chrono::seconds>(os::monotonicTime());
}

} // namespace

nVU::nVU(const CRect& size, CControlListener* listener, int tag, const SharedDIB& fontStrip)
    : CControl(size, listener, tag),
      holdUntil(now()),
      backgroundLayer(size),
      litLayer(size),
      unlitLayer(size),
      font(fontStrip)
{
    CControl::setDirty();
}

bool nVU::isTypeOf(std::string_view name) const
{
    return name == "nVU" || CControl::isTypeOf(name);
}

void nVU::attached(CViewContainer* parent)
{
    CControl::attached(parent);
    copyParentBackground(*this, backgroundLayer);
}

void nVU::setOptions(int word)
{
    options = word;
    needsScale = true;
    setDirty();
}

void nVU::setLevels(float left, float right, int channelCount)
{
    channels = channelCount;
    levels = {left, channels == 1 ? left : right};
    for (std::size_t side = 0; side < levels.size(); ++side) {
        levels[side] = confine(levels[side], 0.0f, std::numeric_limits<float>::max());
        if (levels[side] > peaks[side]) {
            peaks[side] = levels[side];
            // Both sides share one deadline, so a new peak on either prolongs the hold of the
            // other.
            holdUntil = now() + kHoldTime;
        }
    }
    // A right peak left over from two channels could stand higher than the left one.
    if (channels == 1)
        peaks[1] = peaks[0];
    setDirty();
}

std::string nVU::getReadoutText() const
{
    const auto textOf = [this](float peak) {
        // A peak of 0.5 on K-14 gives -6.02 + 14, shown as 8.0. Zero is caught first, as its
        // logarithm is minus infinity.
        return peak == 0 ? std::string(kSilence)
                         : formatFixed(20 * std::log10(peak) + meterScaleOffsets[scale()], 1);
    };
    return channels == 1 ? textOf(peaks[0]) : textOf(peaks[0]) + "        " + textOf(peaks[1]);
}

CMouseEventResult nVU::onMouseDown(CPoint /*where*/, Buttons buttons)
{
    // Drops the peaks to the present levels in every mode, and is what ends the hold under
    // kHoldUntilClicked.
    if (buttons & kLButton)
        peaks = levels;
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int nVU::scaleHeight() const
{
    // At least 1, since it serves as a divisor.
    return std::max(getHeight() - 2 * kMargin, 1);
}

/// A level beyond the scale stays at its top.
int nVU::rowOf(float level) const
{
    // Full scale on FS, 245 pixels high: (1/8)^(1/6.6) is about 0.73, and 0.27 * 225 + 10 gives
    // row 70, where the 0 dB label sits.
    const double height = std::pow(std::min(level / kTopLevel, 1.0), 1 / meterExponents[scale()]);
    return static_cast<int>((1 - height) * scaleHeight() + kMargin);
}

void nVU::renderScale()
{
    if (!needsScale)
        return;
    needsScale = false;

    unlitLayer.copyFrom(backgroundLayer);
    for (int row = 0; row <= scaleHeight(); row += kRowsPerTick) {
        const int y = kMargin + row;
        if (row % kRowsPerLabel == 0) {
            renderLabel(y);
        } else {
            // Of each 15 rows, the ticks at 3 and 12 lie next to a label and leave the wider gap;
            // those at 6 and 9 reach further in.
            const int gap = row % 5 == 1 || row % 5 == 4 ? 7 : 9;
            renderTick(y, getWidth() / 2 - gap, getWidth() / 2 + gap + 1, kTickColour);
        }
    }
    // Copied after the labels and before the bars, so that both layers carry the same scale and
    // differ only in the bars.
    litLayer.copyFrom(unlitLayer);
    renderBars();
}

void nVU::renderLabel(int y)
{
    const double height = 1 - static_cast<double>(y - kMargin) / scaleHeight();
    const bool bottom = height == 0;
    const double decibels = bottom ? 0
                                   : 20 * meterExponents[scale()] * std::log10(height) + kTopDecibels +
                                         meterScaleOffsets[scale()];
    const std::string text = bottom ? std::string(kSilence) : formatFixed(decibels, 0, 2);

    const int width = font.getStringWidth(text);
    const int x = (getWidth() - width) / 2;
    font.drawString(unlitLayer, x, y - 4, text, kLabelColour);
    renderTick(y, x - 2, x + width + 1, std::abs(decibels) < 1 ? kLabelColour : kTickColour);
}

void nVU::renderTick(int y, int gapLeft, int gapRight, Rgb colour)
{
    unlitLayer.drawLine(kTickStart, y, gapLeft, y, colour);
    unlitLayer.drawLine(gapRight, y, getWidth() - kTickStart, y, colour);
}

void nVU::renderBars()
{
    // Every second row keeps the background, which stripes the bars.
    for (int row = 0; row < scaleHeight(); row += 2) {
        const int y = kMargin + row;
        const Rgb lit = hsvToColor(kBottomHue * row / scaleHeight(), 1, 1);
        // The + 1 mirrors the left bar about the middle: 10 to 29 there, and width - 29 to width -
        // 10 here.
        for (const int left : {kMargin, getWidth() - kMargin - kBarWidth + 1}) {
            unlitLayer.drawLine(left, y, left + kBarWidth - 1, y, kUnlitColour);
            litLayer.drawLine(left, y, left + kBarWidth - 1, y, lit);
        }
    }
}

void nVU::draw(CDrawContext& context)
{
    // Has to come before the bars are copied, since setOptions only marks the layers as stale.
    renderScale();
    // Past the deadline the peaks follow the levels at each draw, until setLevels meets a higher
    // one and starts a new hold.
    if (peakMode() != kHoldUntilClicked && now() > holdUntil)
        peaks = levels;

    const CDrawContext::Scope scope(context);
    context.addOffset(getViewSize().topLeft());
    drawBar(context, 0, getWidth() / 2, levels[0]);
    drawBar(context, getWidth() / 2, getWidth(), levels[1]);
    if (peakMode() != kNoPeakLines)
        drawPeakLines(context);
    setDirty(false);
}

void nVU::drawBar(CDrawContext& context, int left, int right, float level) const
{
    const int y = rowOf(level);
    unlitLayer.draw(context, {left, 0, right, y}, {left, 0});
    litLayer.draw(context, {left, y, right, getHeight()}, {left, y});
}

/// One on either side of each bar.
void nVU::drawPeakLines(CDrawContext& context) const
{
    context.setFrameColor(kRedCColor);
    const int left = rowOf(peaks[0]);
    context.drawLine({5, left}, {9, left});
    context.drawLine({30, left}, {33, left});
    const int right = rowOf(peaks[1]);
    context.drawLine({getWidth() - 5, right}, {getWidth() - 9, right});
    context.drawLine({getWidth() - 33, right}, {getWidth() - 30, right});
}

} // namespace kelvanor
