// Copies, points and thin lines. The thick lines are in CanvasThickLines.cpp.
#include "editor/framework/Canvas.h"

#include "editor/framework/Blending.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace kelvanor {
namespace {

constexpr Rgb kSoftLineColour{17, 40, 54};

/// Points below the canvas still leave a mark, so a soft line is followed this far out before it is cut.
constexpr double kSoftLineReach = 1024;

// Fades the old colour by weight times alpha, then adds the weighted new one. With weight 0.5, old
// 100 and added 40, an alpha of 255 gives 50 + 20 = 70, and an alpha of 0 gives 120.
void splat(std::uint32_t& pixel, float weight, Rgb colour, Rgb alphas)
{
    const auto mix = [weight](float old, float added, float alpha) {
        return toByte((1 - weight * alpha / 255) * old + weight * added);
    };
    const Rgb old = colourOf(pixel);
    setColour(pixel, {mix(old.red, colour.red, alphas.red), mix(old.green, colour.green, alphas.green),
                      mix(old.blue, colour.blue, alphas.blue)});
}

/// Shortens a segment to where its coordinate `cut` is within reach of 0 to `size`. False if none of it is.
bool cutToReach(Position& from, Position& to, float Position::*cut, float Position::*other, int size)
{
    // Each end is cut in turn, the second against the first as already moved.
    for (const auto& [end, opposite] : {std::pair{&from, &to}, std::pair{&to, &from}}) {
        const double place = end->*cut;
        const double limit = std::clamp(place, -kSoftLineReach, size + kSoftLineReach);
        if (limit == place)
            continue;
        // From -5000 towards 50, the cut at -1024 lies at a share of 3976 / 5050, about 0.79. If
        // both ends have the same coordinate, the division gives an infinity, which the next test
        // rejects.
        const double share = (limit - place) / (opposite->*cut - place);
        if (share < 0 || share > 1)
            return false;
        end->*other = static_cast<float>(std::lerp<double, double>(end->*other, opposite->*other, share));
        end->*cut = static_cast<float>(limit);
    }
    return true;
}

} // namespace

Canvas::Canvas(std::uint32_t* pixels, int width, int height)
{
    // Otherwise all three members keep their empty defaults, so a size above 0 implies that there
    // are pixels.
    if (pixels && width > 0 && height > 0) {
        memory = pixels;
        columns = width;
        rows = height;
    }
}

void Canvas::clear()
{
    std::fill(row(0), row(rows), 0);
}

void Canvas::copyFrom(const Canvas& source, int left, int top)
{
    // In 64 bits, as negating or subtracting an extreme `left` would overflow an int. With 100
    // columns, a source of 80 and `left` at -30, columns 30 to 99 are filled.
    const auto firstColumn = std::max<std::int64_t>(0, -std::int64_t{left});
    const auto endColumn = std::min<std::int64_t>(columns, std::int64_t{source.columns} - left);
    const auto firstRow = std::max<std::int64_t>(0, -std::int64_t{top});
    const auto endRow = std::min<std::int64_t>(rows, std::int64_t{source.rows} - top);
    // A negative width would become a huge byte count below; an empty range of rows merely skips
    // the loop.
    if (firstColumn >= endColumn)
        return;

    for (auto y = firstRow; y < endRow; ++y)
        std::memmove(row(static_cast<int>(y)) + firstColumn,
                     source.row(static_cast<int>(y + top)) + (firstColumn + left),
                     static_cast<std::size_t>(endColumn - firstColumn) * sizeof *memory);
}

void Canvas::plotPoint(Position point, Rgb colour, Rgb alphas)
{
    const float x = point.x;
    // With 50 rows, y is capped at 48, so that the row below it still exists. A canvas of one row
    // gets -1 here and fails the next test.
    const float y = std::min(point.y, static_cast<float>(rows - 2));
    const bool inside = x >= 0 && y >= 0 && x < static_cast<float>(columns - 1); // Not so for NaN.
    if (!inside)
        return;

    const int left = static_cast<int>(x);
    const int top = static_cast<int>(y);
    const float across = x - static_cast<float>(left);
    const float down = y - static_cast<float>(top);
    // The four weights add up to 1: at (3.25, 5.5), column 3 gets 0.375 and column 4 gets 0.125 in
    // each of the two rows.
    splat(row(top)[left], (1 - across) * (1 - down), colour, alphas);
    splat(row(top)[left + 1], across * (1 - down), colour, alphas);
    splat(row(top + 1)[left], (1 - across) * down, colour, alphas);
    splat(row(top + 1)[left + 1], across * down, colour, alphas);
}

void Canvas::drawSoftLine(Position from, Position to)
{
    const bool finite =
        std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(to.x) && std::isfinite(to.y);
    // Finite ends and both cuts bound the length, and with it the number of points plotted below.
    if (!finite || !cutToReach(from, to, &Position::x, &Position::y, columns) ||
        !cutToReach(from, to, &Position::y, &Position::x, rows))
        return;

    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // At least 1, even for a segment without length, and enough to keep the steps below one pixel:
    // a length of 10 gives 11 points.
    const int count = static_cast<int>(std::sqrt(dx * dx + dy * dy) + 1.5);
    const Position step{dx / static_cast<float>(count), dy / static_cast<float>(count)};
    for (int point = 0; point < count; ++point) {
        plotPoint(from, kSoftLineColour, kCovering);
        from = {from.x + step.x, from.y + step.y};
    }
}

void Canvas::drawLine(int x1, int y1, int x2, int y2, Rgb colour)
{
    const auto distance = [](std::int64_t a, std::int64_t b) {
        return static_cast<std::uint64_t>(std::abs(b - a));
    };
    // A steep line swaps its axes, so that `x` below is the longer direction and each step paints
    // one pixel without gaps.
    const bool steep = distance(y1, y2) > distance(x1, x2);
    if (steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }

    // At least 1, so that a single point does not divide by zero.
    const std::uint64_t dx = std::max<std::uint64_t>(distance(x1, x2), 1);
    const std::uint64_t dy = distance(y1, y2);
    const int last = std::min(x2, (steep ? rows : columns) - 1);
    // From (0, 0) to (4, 2), the steps for x 0 to 4 are 0, 0, 1, 1, 2.
    for (int x = std::max(x1, 0); x <= last; ++x) {
        // Bresenham's steps in closed form, so that the stretch before the canvas costs nothing.
        const auto steps = static_cast<std::int64_t>((distance(x1, x) * dy + (dx - 1) / 2) / dx);
        const auto y = static_cast<int>(y1 < y2 ? y1 + steps : y1 - steps);
        if (y >= 0 && y < (steep ? columns : rows))
            setColour(steep ? row(x)[y] : row(y)[x], colour);
    }
}

} // namespace kelvanor
