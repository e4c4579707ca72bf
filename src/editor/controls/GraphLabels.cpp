#include "editor/controls/GraphLabels.h"

#include "docs/NumberText.h"
#include "editor/framework/Blending.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace kelvanor {
namespace {

constexpr Rgb kAnalyserLabelColour{87, 133, 166};

constexpr int kLabelHeight = 9;
constexpr int kLabelInset = 2;   ///< The least distance from an edge.
constexpr int kLabelMargin = 4;  ///< Of the labels that line up along a side.
constexpr int kHandleReach = 10; ///< The selected handle's, with its rim.

/// Zoomed in by more than this, there is room for a label on every frequency line.
constexpr double kDeepZoom = 32;

/// The text again, this far away and this strong. It reaches further across, where flat curves come from.
struct ShadowCopy {
    CPoint offset;
    float alpha;
};

constexpr Rgb kShadowColour{8, 12, 16};
constexpr ShadowCopy kShadow[] = {
    {{-1, 0}, 0.8f}, {{1, 0}, 0.8f}, {{0, -1}, 0.6f}, {{0, 1}, 0.6f}, {{-1, -1}, 0.4f}, {{1, -1}, 0.4f},
    {{-1, 1}, 0.4f}, {{1, 1}, 0.4f}, {{-2, 0}, 0.7f}, {{2, 0}, 0.7f}, {{-3, 0}, 0.35f}, {{3, 0}, 0.35f},
};

/// A margin is at its deepest for `full` pixels from its edge, and has eased away at `end`.
struct Margin {
    int full;
    int end;

    float depthAt(int distance) const
    {
        const float t =
            confine(static_cast<float>(end - distance) / static_cast<float>(end - full), 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    }
};

constexpr Margin kLeftMargin{16, 100};
constexpr Margin kBottomMargin{2, 64};
/// Enough is left to read the analyser by.
constexpr float kDeepestFade = 0.7f;

int topOfFrequencies(const GraphAxes& axes)
{
    return axes.height() - kLabelHeight - kLabelInset;
}

/// Calls `draw(line, top)` for each horizontal line that has room for a label above the frequencies.
template <typename Draw>
void forEachDecibelLabel(const GraphAxes& axes, Draw draw)
{
    int roomBegins = 0;
    for (int line = 0; line < axes.lineCount(); ++line) {
        const int top = std::max(kLabelInset, axes.rowOfLine(line) - kLabelHeight / 2);
        if (top >= roomBegins && top + kLabelHeight <= topOfFrequencies(axes)) {
            draw(line, top);
            roomBegins = top + kLabelHeight;
        }
    }
}

/// Whether a handle would cover any of the label that spans `left` to `right` (not included) from `top`.
bool covers(Position handle, int left, int right, int top)
{
    const float across = std::clamp(handle.x, static_cast<float>(left), static_cast<float>(right - 1));
    const float down = std::clamp(handle.y, static_cast<float>(top), static_cast<float>(top + kLabelHeight));
    return std::hypot(across - handle.x, down - handle.y) < static_cast<float>(kHandleReach);
}

/// Where a label of `width` that would begin at `left` begins, once it has made way for every handle in its
/// way: it moves on past each, in the direction `away`, +1 to the right and -1 to the left.
int leftMakingWay(int left, int width, int top, int away, std::span<const Position> handles)
{
    // Each move passes a handle for good, so there are no more moves than handles.
    for (bool moved = true; moved;) {
        moved = false;
        for (const Position handle : handles) {
            if (covers(handle, left, left + width, top)) {
                const int reach = kHandleReach + kLabelInset;
                left = away > 0 ? static_cast<int>(handle.x) + reach
                                : static_cast<int>(handle.x) - reach - width;
                moved = true;
            }
        }
    }
    return left;
}

std::string decibelLabel(double decibels)
{
    return formatFixed(decibels, 0, 2) + "dB";
}

} // namespace

GraphLabels::GraphLabels(const GraphAxes& graphAxes, std::shared_ptr<const Canvas> fontStrip)
    : axes(graphAxes), font(std::move(fontStrip))
{}

void GraphLabels::fadeMargins(Canvas& target, const Canvas& ground)
{
    for (int y = 0; y < target.height(); ++y) {
        const float bottom = kBottomMargin.depthAt(target.height() - 1 - y);
        const int columns = bottom > 0 ? target.width() : std::min(target.width(), kLeftMargin.end);
        std::uint32_t* const pixels = target.row(y);
        const std::uint32_t* const beneath = ground.row(y);
        for (int x = 0; x < columns; ++x) {
            if (pixels[x] == beneath[x])
                continue;
            const float depth = x < kLeftMargin.end ? bottom + (1 - bottom) * kLeftMargin.depthAt(x) : bottom;
            CoverageBlend(colourOf(beneath[x]), depth * kDeepestFade)(pixels[x]);
        }
    }
}

/// Where two labels would run into each other, as 80k and 100k do at high sample rates, the higher one stays.
void GraphLabels::drawFrequencies(Canvas& target, GraphOptions options) const
{
    const bool labelsAll = axes.nyquist() / GraphAxes::kLowestHz > kDeepZoom * axes.fmax() / axes.fmin();
    int roomEnds = axes.width();
    for (const auto& [digit, hz] : axes.frequencyLines()) {
        if (!labelsAll && !options.labelsDigit(digit))
            continue;
        const std::string text = hz < 1000 ? formatFixed(hz, 0) : formatFixed(hz / 1000, 0) + 'k';
        const int width = font.getStringWidth(text);
        const int centred = static_cast<int>(axes.xOf(hz)) - (width - 1) / 2;
        const int left = std::min(std::max(centred, kLabelInset), axes.width() - width - kLabelMargin);
        if (left + width + kLabelInset <= roomEnds) {
            drawText(target, {left, topOfFrequencies(axes)}, text);
            roomEnds = left;
        }
    }
}

void GraphLabels::drawGainScale(Canvas& target, std::span<const Position> handles) const
{
    forEachDecibelLabel(axes, [&](int line, int top) {
        const std::string text = decibelLabel(axes.range() - GraphAxes::kDecibelsPerLine * line);
        const int width = font.getStringWidth(text);
        drawText(target, {leftMakingWay(axes.width() - kLabelMargin - width, width, top, -1, handles), top},
                 text);
    });
}

void GraphLabels::drawAnalyserScale(Canvas& target, double depth, std::span<const Position> handles) const
{
    forEachDecibelLabel(axes, [&](int line, int top) {
        const std::string text = decibelLabel(-(line * depth) / (axes.lineCount() - 1));
        const int left = leftMakingWay(kLabelMargin, font.getStringWidth(text), top, +1, handles);
        drawText(target, {left, top}, text, kAnalyserLabelColour);
    });
}

void GraphLabels::drawText(Canvas& target, CPoint corner, std::string_view text, Rgb colour) const
{
    for (const auto& [offset, alpha] : kShadow)
        font.drawString(target, corner.x + offset.x, corner.y + offset.y, text, kShadowColour, alpha);
    font.drawString(target, corner.x, corner.y, text, colour);
}

} // namespace kelvanor
