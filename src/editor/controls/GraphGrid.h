// The graph's grid lines and the labels of its scales.
#pragma once

#include "editor/controls/GraphAxes.h"
#include "editor/controls/GraphOptions.h"
#include "editor/framework/CBitmapFont.h"

namespace kelvanor {

/// The lines of both axes, and the frame.
void drawGrid(Canvas& target, const GraphAxes& axes, GraphOptions options);

/// Frequencies along the bottom, and dB down the right side.
void drawGridLabels(Canvas& target, const GraphAxes& axes, GraphOptions options, const CBitmapFont& font);

/// The analyser's own dB labels, at the left ends of the same horizontal lines.
void drawAnalyserScale(Canvas& target, const GraphAxes& axes, double depth, const CBitmapFont& font);

} // namespace kelvanor
