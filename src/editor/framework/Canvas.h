#pragma once

#include "editor/framework/Colours.h"

#include <cstddef>
#include <cstdint>

namespace kelvanor {

/// A place between pixels: pixel (c, r) is the square from (c, r) to (c + 1, r + 1).
struct Position {
    float x = 0;
    float y = 0;
};

struct Stroke {
    float width = 1;
    Rgb colour = kWhiteRgb;
    float alpha = 1;
};

/// The drawing primitives, on pixel memory that belongs to someone else.
///
/// Pixels are 0xAARRGGBB, in rows from the top with no gaps. No primitive changes a pixel's alpha. Each is
/// clipped on all four sides and takes any coordinate, in a time that the canvas's size bounds; what has no
/// place, because a coordinate is NaN, is not drawn.
class Canvas {
public:
    /// Alphas for `plotPoint`: the point covers what is there, or adds its light to it.
    static constexpr Rgb kCovering = Rgb::grey(255);
    static constexpr Rgb kGlowing = Rgb::grey(0);

    Canvas() = default;
    Canvas(std::uint32_t* pixels, int width, int height);

    int width() const { return columns; }
    int height() const { return rows; }
    std::uint32_t* row(int y) { return memory + static_cast<std::ptrdiff_t>(y) * columns; }
    const std::uint32_t* row(int y) const { return memory + static_cast<std::ptrdiff_t>(y) * columns; }

    /// Sets every byte to 0.
    void clear();

    /// Takes whole pixels from `source`, whose pixel (`left`, `top`) lands in the top left corner. Where the
    /// source has none, the canvas stays as it is.
    void copyFrom(const Canvas& source, int left = 0, int top = 0);

    /// Spreads a point over the four pixels from (x, y) rightwards and down. A point below the canvas is
    /// pulled up into it; any other whose pixels are not all inside is dropped.
    void plotPoint(Position point, Rgb colour, Rgb alphas);

    /// A row of points in the dark blue of the graph's frame, ending one step short of `to`.
    void drawSoftLine(Position from, Position to);

    /// One pixel wide and unblended, with both ends.
    void drawLine(int x1, int y1, int x2, int y2, Rgb colour);

    /// Blends each pixel by the share of it that the bar covers. The canvas's last column is never painted.
    void drawThickVerticalLine(float x, float y1, float y2, const Stroke& stroke);

    /// As the vertical one. A bar that runs out over the right edge stops short of the last column.
    void drawThickHorizontalLine(float x1, float x2, float y, const Stroke& stroke);

    /// The rectangle around a segment, cut square at both ends, with exact coverage.
    void drawThickLine(Position from, Position to, const Stroke& stroke);

private:
    void drawSlantedLine(Position from, Position to, const Stroke& stroke);

    std::uint32_t* memory = nullptr;
    int columns = 0;
    int rows = 0;
};

} // namespace kelvanor
