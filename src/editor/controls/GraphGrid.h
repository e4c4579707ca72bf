#pragma once

#include "editor/controls/GraphAxes.h"
#include "editor/controls/GraphOptions.h"
#include "editor/framework/Canvas.h"

namespace kelvanor {

/// The lines of both axes, and the frame.
void drawGrid(Canvas& target, const GraphAxes& axes, GraphOptions options);

} // namespace kelvanor
