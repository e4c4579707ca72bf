#pragma once

#include "dsp/AnalogPrototype.h"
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
    /// The sum of all bands over a column, as `bandDecibels` gives each.
    double totalDecibels(int column) const;

    void drawCurves(Canvas& target, GraphOptions options, int selectedBand);
    void drawHandles(Canvas& target, int selectedBand) const;

private:
    const EQ& filterOf(int band) const;
    /// The column that holds the band's own frequency.
    int columnOf(const EQ& filter) const;
    /// A band over the column from `hz`, its left edge, to the next: the level there, or, in the column that
    /// `holdsOwn` the band's frequency, the level at that if it is further from 0 dB. A bell or notch
    /// narrower than a column thus reaches its handle, and is not missed between two columns.
    float bandDecibels(const EQ& filter, const Prototype& prototype, float hz, bool holdsOwn) const;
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
