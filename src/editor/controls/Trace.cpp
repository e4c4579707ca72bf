/*
 * Turns a trace into canvas strokes, either as joined line segments or as one vertical bar for
 * each column.
 */
#include "editor/controls/Trace.h"

namespace kelvanor {

void strokeTrace(Canvas& target, std::span<const float> trace, float placeInColumn, const Stroke& stroke)
{
    // Starts at 1, as each segment reaches back to the column before; a single point draws
    // nothing.
    for (std::size_t column = 1; column < trace.size(); ++column) {
        const float x = static_cast<float>(column) + placeInColumn;
        target.drawThickLine({x - 1, trace[column - 1]}, {x, trace[column]}, stroke);
    }
}

void fillUnderTrace(Canvas& target, std::span<const float> trace, float baseY, Rgb colour, float alpha)
{
    for (std::size_t column = 0; column < trace.size(); ++column)
        target.drawThickVerticalLine(static_cast<float>(column) + kColumnCentre, trace[column], baseY,
                                     {1, colour, alpha});
}

} // namespace kelvanor
