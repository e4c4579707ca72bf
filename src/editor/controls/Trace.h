// Painting a trace: a curve that has one y for each pixel column, from the left edge on.
#pragma once

#include "editor/framework/Canvas.h"

#include <span>

namespace kelvanor {

// Where in its column each point of a trace lies.
inline constexpr float kColumnEdge = 0;
inline constexpr float kColumnCentre = 0.5f;

void strokeTrace(Canvas& target, std::span<const float> trace, float placeInColumn, const Stroke& stroke);

/// Fills each column between the trace and the level `baseY`.
void fillUnderTrace(Canvas& target, std::span<const float> trace, float baseY, Rgb colour, float alpha);

} // namespace kelvanor
