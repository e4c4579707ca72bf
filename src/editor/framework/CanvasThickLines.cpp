// Thick lines, blended by the exact share of each pixel that they cover.
#include "editor/framework/Canvas.h"

#include "editor/framework/Blending.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace kelvanor {
namespace {

/// Rows or columns, from `first` up to but without `end`.
struct Cells {
    int first;
    int end;
};

/// Those of `count` rows or columns that the stretch from `low` to `high` touches.
Cells cellsUnder(double low, double high, int count)
{
    if (!(low < high) || count <= 0)
        return {0, 0};
    const double end = confine<double>(high, 0, count);
    const int whole = static_cast<int>(end);
    return {static_cast<int>(confine<double>(low, 0, count)), whole < end ? whole + 1 : whole};
}

/// How much of a row or column lies between `low` and `high`.
float shareOf(int cell, float low, float high)
{
    const auto start = static_cast<float>(cell);
    return confine(high - start, 0.0f, 1.0f) - confine(low - start, 0.0f, 1.0f);
}

/// One row or column of a bar. Only its two ends can be covered less than the rest.
struct Run {
    std::uint32_t* origin; ///< Cell 0.
    std::ptrdiff_t step;
    Cells cells;
    float low, high;

    void blend(float thickness, const Stroke& stroke) const
    {
        const auto blendEnd = [&](int cell) {
            const float coverage = thickness * shareOf(cell, low, high);
            CoverageBlend(stroke.colour, coverage * stroke.alpha)(origin[cell * step]);
        };
        const int last = cells.end - 1;
        if (cells.first <= last)
            blendEnd(cells.first);
        if (cells.first < last)
            blendEnd(last);

        const CoverageBlend blendMiddle(stroke.colour, thickness * stroke.alpha);
        for (int cell = cells.first + 1; cell < last; ++cell)
            blendMiddle(origin[cell * step]);
    }
};

/// Doubles, so that no float coordinate overflows and a far end does not cost the near one its precision.
struct Corner {
    double x, y;
};

struct Edge {
    Corner upper;
    double bottom;
    double slope;   ///< Change of x per unit of y.
    double winding; ///< 1 for an edge that runs down, -1 for one that runs up.

    Edge(Corner from, Corner to)
        : upper(from.y < to.y ? from : to),
          bottom(std::max(from.y, to.y)),
          slope(from.y == to.y ? 0 : (to.x - from.x) / (to.y - from.y)),
          winding(from.y < to.y ? 1 : -1)
    {}

    double xAt(double y) const { return upper.x + (y - upper.y) * slope; }
};

/// The pieces of a rectangle's edges that cross one row of pixels.
///
/// Each piece has an area of a pixel to its left. Added for the edges that run down and subtracted for those
/// that run up, these leave what lies between the edges: the coverage.
class RowSlice {
public:
    RowSlice(const std::array<Edge, 4>& edges, int row)
    {
        for (const Edge& edge : edges) {
            const double top = std::max<double>(edge.upper.y, row);
            const double bottom = std::min<double>(edge.bottom, row + 1);
            if (top >= bottom)
                continue;
            const double xTop = edge.xAt(top);
            const double xBottom = edge.xAt(bottom);
            const Piece piece{std::min(xTop, xBottom), std::max(xTop, xBottom),
                              (bottom - top) * edge.winding};
            left = std::min(left, piece.left);
            right = std::max(right, piece.right);
            pieces[count++] = piece;
        }
    }

    Cells columnsOf(int width) const { return cellsUnder(left, right, width); }

    float coverage(int column) const
    {
        double area = 0;
        for (std::size_t i = 0; i < count; ++i)
            area += pieces[i].height * meanWidthLeftOf(pieces[i].left - column, pieces[i].right - column);
        return static_cast<float>(confine(std::abs(area), 0.0, 1.0));
    }

private:
    struct Piece {
        double left, right;
        double height; ///< Signed by the edge's winding.
    };

    /// The mean of x, limited to the pixel's 0 to 1, as x runs evenly from `low` to `high`.
    static double meanWidthLeftOf(double low, double high)
    {
        if (high <= 0)
            return 0;
        if (low >= 1)
            return 1;
        if (low >= 0 && high <= 1)
            return (low + high) / 2;
        const double enters = std::max(low, 0.0);
        const double leaves = std::min(high, 1.0);
        return ((leaves - enters) * (leaves + enters) / 2 + (high - leaves)) / (high - low);
    }

    std::array<Piece, 4> pieces;
    std::size_t count = 0;
    double left = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
};

} // namespace

void Canvas::drawThickVerticalLine(float x, float y1, float y2, const Stroke& stroke)
{
    if (y1 > y2)
        std::swap(y1, y2);
    const float left = x - stroke.width / 2;
    const float right = x + stroke.width / 2;

    const Cells along = cellsUnder(y1, y2, rows);
    const Cells across = cellsUnder(left, right, columns - 1);
    for (int column = across.first; column < across.end; ++column)
        Run{memory + column, columns, along, y1, y2}.blend(shareOf(column, left, right), stroke);
}

void Canvas::drawThickHorizontalLine(float x1, float x2, float y, const Stroke& stroke)
{
    if (x1 > x2)
        std::swap(x1, x2);
    const float top = y - stroke.width / 2;
    const float bottom = y + stroke.width / 2;

    const bool crossesLastColumn = x1 < static_cast<float>(columns - 1) && x2 > static_cast<float>(columns);
    const Cells along = cellsUnder(x1, x2, crossesLastColumn ? columns - 1 : columns);
    const Cells across = cellsUnder(top, bottom, rows);
    for (int line = across.first; line < across.end; ++line)
        Run{row(line), 1, along, x1, x2}.blend(shareOf(line, top, bottom), stroke);
}

void Canvas::drawThickLine(Position from, Position to, const Stroke& stroke)
{
    if (from.x == to.x)
        drawThickVerticalLine(from.x, from.y, to.y, stroke);
    else if (from.y == to.y)
        drawThickHorizontalLine(from.x, to.x, from.y, stroke);
    else
        drawSlantedLine(from, to, stroke);
}

void Canvas::drawSlantedLine(Position from, Position to, const Stroke& stroke)
{
    const double dx = double{to.x} - from.x;
    const double dy = double{to.y} - from.y;
    if (!std::isfinite(dx + dy + stroke.width) || stroke.width <= 0)
        return;

    const double scale = stroke.width / (2 * std::sqrt(dx * dx + dy * dy));
    const Corner side{dy * scale, -dx * scale};
    const Corner a{from.x + side.x, from.y + side.y};
    const Corner b{from.x - side.x, from.y - side.y};
    const Corner c{to.x - side.x, to.y - side.y};
    const Corner d{to.x + side.x, to.y + side.y};
    const std::array<Edge, 4> edges{{{a, b}, {b, c}, {c, d}, {d, a}}};

    const double overhang = std::abs(side.y);
    const Cells lines =
        cellsUnder(std::min(from.y, to.y) - overhang, std::max(from.y, to.y) + overhang, rows);
    for (int line = lines.first; line < lines.end; ++line) {
        const RowSlice slice(edges, line);
        const Cells touched = slice.columnsOf(columns);
        for (int column = touched.first; column < touched.end; ++column)
            CoverageBlend(stroke.colour, slice.coverage(column) * stroke.alpha)(row(line)[column]);
    }
}

} // namespace kelvanor
