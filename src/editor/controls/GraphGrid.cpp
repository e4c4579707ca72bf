#include "editor/controls/GraphGrid.h"

#include "docs/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kelvanor {
namespace {

constexpr float kLineWidth = 0.5f;
constexpr Rgb kAnalyserLabelColour{87, 133, 166};

constexpr int kLabelHeight = 9;
constexpr int kLabelInset = 2;  ///< The least distance from an edge.
constexpr int kLabelMargin = 4; ///< Of the labels that line up along a side.

constexpr float kFigureHeight = 7;
constexpr Stroke kPlateStroke{kFigureHeight + 2, {8, 12, 16}, 0.75f};

/// Zoomed in by more than this, there is room for a label on every frequency line.
constexpr double kDeepZoom = 32;

struct FrequencyLine {
    int digit;
    double hz;
};

/// From the highest down.
std::vector<FrequencyLine> frequencyLines(const GraphAxes& axes)
{
    std::vector<FrequencyLine> lines;
    for (std::int64_t decade = 10; static_cast<double>(decade) <= axes.fmax(); decade *= 10) {
        for (int digit = 1; digit <= 9; ++digit) {
            const auto hz = static_cast<double>(digit * decade);
            if (hz >= axes.fmin() && hz <= axes.fmax())
                lines.push_back({digit, hz});
        }
    }
    std::ranges::reverse(lines);
    return lines;
}

/// Each line keeps to one row or column of pixels; astride two it would look blurred beside its neighbours.
void drawLines(Canvas& target, const GraphAxes& axes, Rgb colour)
{
    const Stroke stroke{kLineWidth, colour};
    const auto middleOfPixel = [](double place) { return static_cast<float>(std::floor(place) + 0.5); };
    for (const FrequencyLine& line : frequencyLines(axes))
        target.drawThickVerticalLine(middleOfPixel(axes.xOf(line.hz)), 0,
                                     static_cast<float>(axes.height() - 1), stroke);
    for (int line = 0; line < axes.lineCount(); ++line)
        target.drawThickHorizontalLine(0, static_cast<float>(axes.width()),
                                       middleOfPixel(axes.rowOfLine(line)), stroke);
}

/// On a dark plate, which barely shows on the empty graph but keeps the text legible over fills and curves.
void drawLabel(Canvas& target, const CBitmapFont& font, int left, int top, std::string_view text, Rgb colour)
{
    const int right = left + font.getStringWidth(text);
    target.drawThickHorizontalLine(static_cast<float>(left - 1), static_cast<float>(right),
                                   static_cast<float>(top) + kFigureHeight / 2, kPlateStroke);
    font.drawString(target, left, top, text, colour);
}

int topOfFrequencyLabels(const GraphAxes& axes)
{
    return axes.height() - kLabelHeight - kLabelInset;
}

/// Where two labels would run into each other, as 80k and 100k do at high sample rates, the higher one stays.
void drawFrequencyLabels(Canvas& target, const GraphAxes& axes, GraphOptions options, const CBitmapFont& font)
{
    const bool labelsAll = axes.nyquist() / GraphAxes::kLowestHz > kDeepZoom * axes.fmax() / axes.fmin();
    const int top = topOfFrequencyLabels(axes);
    int roomEnds = axes.width();
    for (const FrequencyLine& line : frequencyLines(axes)) {
        if (!labelsAll && !options.labelsDigit(line.digit))
            continue;
        const std::string text =
            line.hz < 1000 ? formatFixed(line.hz, 0) : formatFixed(line.hz / 1000, 0) + 'k';
        const int width = font.getStringWidth(text);
        const int centred = static_cast<int>(axes.xOf(line.hz)) - (width - 1) / 2;
        const int left = std::min(std::max(centred, kLabelInset), axes.width() - width - kLabelMargin);
        if (left + width + kLabelInset <= roomEnds) {
            drawLabel(target, font, left, top, text, kWhiteRgb);
            roomEnds = left;
        }
    }
}

/// Calls `draw(line, top)` for each horizontal line that has room for a label above the frequencies.
template <typename Draw>
void forEachDecibelLabel(const GraphAxes& axes, Draw draw)
{
    int roomBegins = 0;
    for (int line = 0; line < axes.lineCount(); ++line) {
        const int top = std::max(kLabelInset, axes.rowOfLine(line) - kLabelHeight / 2);
        if (top >= roomBegins && top + kLabelHeight <= topOfFrequencyLabels(axes)) {
            draw(line, top);
            roomBegins = top + kLabelHeight;
        }
    }
}

std::string decibelLabel(double decibels)
{
    return formatFixed(decibels, 0, 2) + "dB";
}

void drawFrame(Canvas& target, const GraphAxes& axes)
{
    const auto width = static_cast<float>(axes.width());
    const auto height = static_cast<float>(axes.height());
    target.drawSoftLine({0, 0}, {width - 1, 0});
    target.drawSoftLine({0, height - 1}, {width, height - 1});
    target.drawSoftLine({0, 0}, {0, height});
    target.drawSoftLine({width - 2, 0}, {width - 2, height});
}

} // namespace

void drawGrid(Canvas& target, const GraphAxes& axes, GraphOptions options)
{
    if (options.showsGrid())
        drawLines(target, axes, options.gridColour());
    drawFrame(target, axes);
}

void drawGridLabels(Canvas& target, const GraphAxes& axes, GraphOptions options, const CBitmapFont& font)
{
    drawFrequencyLabels(target, axes, options, font);
    forEachDecibelLabel(axes, [&](int line, int top) {
        const std::string text = decibelLabel(axes.range() - GraphAxes::kDecibelsPerLine * line);
        drawLabel(target, font, axes.width() - font.getStringWidth(text) - kLabelMargin, top, text,
                  kWhiteRgb);
    });
}

void drawAnalyserScale(Canvas& target, const GraphAxes& axes, double depth, const CBitmapFont& font)
{
    forEachDecibelLabel(axes, [&](int line, int top) {
        const std::string text = decibelLabel(-(line * depth) / (axes.lineCount() - 1));
        drawLabel(target, font, kLabelMargin, top, text, kAnalyserLabelColour);
    });
}

} // namespace kelvanor
