#pragma once

#include "editor/controls/EQGraph.h"
#include "editor/controls/EditorRig.h"

namespace kelvanor::test {

/// The tall page, for tests of its graph and meter.
class GraphTest : public PlugTest, public EditorRig {
protected:
    using Picture = os::headless::Picture;

    void prefer(std::string_view setting, std::string_view label);
    void changeSampleRate(float rate);

    /// Where the graph should show a frequency and a gain, in its own pixels. These do their own arithmetic,
    /// from the limits that the graph has.
    double xOf(double hz) const;
    double yOf(double decibels) const;
    /// The same place in the frame, after an idle tick has brought the limits up to date.
    CPoint at(double hz, double decibels);
    /// A point of the scrollbar's track, in the frame.
    CPoint onScrollbar(int x) const { return {area.left + x, area.bottom - 2}; }

    /// Where `picture` holds `text` in the bitmap font, with its top left corner.
    static std::optional<CPoint> findText(const Picture& picture, std::string_view text,
                                          std::uint32_t colour = 0xFFFFFF);

    EQGraph& graph = find<EQGraph>(kGUIEQGraph);
    const GraphAxes& axes = graph.getAxes();
    const CRect area = areaOf(graph);
    const int width = area.width();
    const int height = area.height();
};

} // namespace kelvanor::test
