#pragma once

#include "editor/controls/GraphAxes.h"
#include "editor/controls/GraphOptions.h"
#include "editor/framework/CBitmapFont.h"
#include "platform/gui/Geometry.h"

#include <span>

namespace kelvanor {

/// Every text on the graph. Each has a soft shadow, which does not show on the empty graph but keeps the text
/// legible over fills and curves.
class GraphLabels {
public:
    /// The axes outlive the labels.
    GraphLabels(const GraphAxes& graphAxes, std::shared_ptr<const Canvas> fontStrip);

    /// Lets `ground` through again along the left and bottom edges. The analyser's fill is too light for a
    /// shadow alone, and nearly the colour of its own scale.
    static void fadeMargins(Canvas& target, const Canvas& ground);

    void drawFrequencies(Canvas& target, GraphOptions options) const;
    /// The curves' dB down the right side, and the analyser's down the left. A label makes way for any of
    /// `handles` that would cover it, such as those of the pass filters, which wait at their corners.
    void drawGainScale(Canvas& target, std::span<const Position> handles) const;
    void drawAnalyserScale(Canvas& target, double depth, std::span<const Position> handles) const;

    void drawText(Canvas& target, CPoint corner, std::string_view text, Rgb colour = kWhiteRgb) const;

private:
    const GraphAxes& axes;
    CBitmapFont font;
};

} // namespace kelvanor
