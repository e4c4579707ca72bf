/*
 * Integer geometry in which sums and differences are made in 64 bits and then held to the range of
 * int. Points carry that arithmetic, and rectangles build their moves, insets and centre on it. A
 * rectangle is never put in order: one whose edges have crossed keeps them so and counts as empty.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kelvanor::os {

/// Coordinates stop at the ends of their range, so that a wild one stays far outside and never wraps round.
constexpr int saturated(std::int64_t coordinate)
{
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(coordinate, Limits::min(), Limits::max()));
}

struct Point {
    int x = 0;
    int y = 0;

    constexpr Point operator+(Point other) const
    {
        return {saturated(std::int64_t{x} + other.x), saturated(std::int64_t{y} + other.y)};
    }
    constexpr Point operator-(Point other) const
    {
        return {saturated(std::int64_t{x} - other.x), saturated(std::int64_t{y} - other.y)};
    }
    // Subtracting from zero goes through `saturated`, so the lowest int becomes the highest
    // instead of overflowing.
    constexpr Point operator-() const { return Point{} - *this; }

    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

/// `right` and `bottom` lie just outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect of(Size size) { return {0, 0, size.width, size.height}; }
    static constexpr Rect between(Point from, Point to) { return {from.x, from.y, to.x, to.y}; }

    // Negative when the edges have crossed, so a caller that divides by it or allocates from it
    // has to check first.
    constexpr int width() const { return saturated(std::int64_t{right} - left); }
    constexpr int height() const { return saturated(std::int64_t{bottom} - top); }
    constexpr Point topLeft() const { return {left, top}; }
    constexpr Point bottomRight() const { return {right, bottom}; }
    constexpr Point centre() const { return topLeft() + Point{width() / 2, height() / 2}; }
    constexpr bool empty() const { return right <= left || bottom <= top; }
    constexpr bool contains(Point p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // Also takes points on `right` and `bottom`, which `contains` leaves out: for 0 to 10, an x of
    // 10 is inside here.
    constexpr bool containsWithEdges(Point p) const
    {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }

    constexpr Rect movedBy(Point step) const { return between(topLeft() + step, bottomRight() + step); }
    // A negative margin grows the rectangle. One that is too large crosses the edges: 0 to 10
    // inset by 6 becomes 6 to 4, which is empty.
    constexpr Rect insetBy(Point margin) const { return between(topLeft() + margin, bottomRight() - margin); }

    // Rectangles that do not meet give crossed edges, as 0 to 10 and 20 to 30 give 20 to 10, so
    // test the result with `empty`.
    constexpr Rect intersection(const Rect& other) const
    {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }

    bool operator==(const Rect&) const = default;
};

} // namespace kelvanor::os
