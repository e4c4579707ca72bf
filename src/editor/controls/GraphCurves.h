#pragma once

#include "editor/controls/GraphAxes.h"
#include "editor/controls/GraphOptions.h"
#include "editor/framework/Canvas.h"

#include <vector>

namespace kelvanor {

class EQ;
class Plug;

/// The bands as the graph shows them: each one's analogue response and handle, and the sum of the responses.
class GraphCurves {
public:
    /// Both outlive the curves, and the axes keep their size.
    GraphCurves(const Plug& source, const GraphAxes& graphAxes);

    /// The range that has room for Scale and for every handle but a notch's.
    float fittingRange() const;
    /// At the band's frequency, on the curve that it has when not bypassed; but never outside the graph.
    Position handlePosition(int band) const;
    /// The sum of all bands at a column's left edge.
    double totalDecibels(int column) const;

    void drawCurves(Canvas& target, GraphOptions options, int selectedBand);
    void drawHandles(Canvas& target, int selectedBand) const;

private:
    const EQ& filterOf(int band) const;
    /// Fills `curveY`, and adds to `curveDb`.
    void traceBand(int band);

    const Plug& plug;
    const GraphAxes& axes;

    // A value for each column, kept so that drawing allocates nothing.
    std::vector<float> columnHz;
    std::vector<float> curveY;
    std::vector<double> curveDb;
};

} // namespace kelvanor
