/*
 * Paints the graph's lines: first, if the options show a grid, the frequency and decibel lines in
 * the chosen grey, then the frame over them, which is drawn either way. Positions come from the
 * axes at each call, so the grid follows their zoom.
 */
#include "editor/controls/GraphGrid.h"

#include <cmath>

namespace kelvanor {
namespace {

constexpr float kLineWidth = 0.5f;

/// Each line keeps to one row or column of pixels; astride two it would look blurred beside its neighbours.
void drawLines(Canvas& target, const GraphAxes& axes, Rgb colour)
{
    const Stroke stroke{kLineWidth, colour};
    // A place of 37.8 becomes 37.5, and a line half a pixel wide then spans 37.25 to 37.75, all
    // inside pixel 37.
    const auto middleOfPixel = [](double place) { return static_cast<float>(std::floor(place) + 0.5); };
    for (const GraphAxes::FrequencyLine& line : axes.frequencyLines())
        target.drawThickVerticalLine(middleOfPixel(axes.xOf(line.hz)), 0,
                                     static_cast<float>(axes.height() - 1), stroke);
    for (int line = 0; line < axes.lineCount(); ++line)
        target.drawThickHorizontalLine(0, static_cast<float>(axes.width()),
                                       middleOfPixel(axes.rowOfLine(line)), stroke);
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

} // namespace kelvanor
