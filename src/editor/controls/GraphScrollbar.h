#pragma once

#include "editor/controls/GraphAxes.h"
#include "editor/framework/Canvas.h"
#include "platform/gui/Geometry.h"

namespace kelvanor {

/// The bar along the graph's bottom edge. Its track is the whole range from 20 Hz to Nyquist, and its two
/// ends are those of the range shown.
class GraphScrollbar {
public:
    explicit GraphScrollbar(GraphAxes& toZoom) : axes(toZoom) {}

    /// Takes hold of the end or the middle under `point`; false if there is neither.
    bool grab(CPoint point);
    bool isGrabbed() const { return scrollMode != ScrollMode::kNone; }
    void dragTo(int x);
    void release() { scrollMode = ScrollMode::kNone; }

    void drawScrollbar(Canvas& target) const;

private:
    enum class ScrollMode { kNone, kLowEnd, kHighEnd, kPan };

    /// From 0 at 20 Hz to 1 at Nyquist.
    double placeOf(double hz) const;

    GraphAxes& axes;
    ScrollMode scrollMode = ScrollMode::kNone;
};

} // namespace kelvanor
