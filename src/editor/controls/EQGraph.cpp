// The graph as a picture. The mouse is in EQGraphEditing.cpp.
#include "editor/controls/EQGraph.h"

#include "docs/NumberText.h"
#include "editor/controls/GraphGrid.h"
#include "plug/Plug.h"

namespace kelvanor {
namespace {

constexpr int kReadoutTop = 4;
constexpr int kCursorReadoutLeft = 32;
constexpr int kAnalyserReadoutWidth = 80; ///< Nominal, for centring.
constexpr int kCurveReadoutWidth = 110;   ///< With room for the dB label in the corner.

} // namespace

EQGraph::EQGraph(const CRect& size, int tag, CControlListener* listener, const Plug& source,
                 const SharedDIB& fontStrip, int selectionTag)
    : nControl(size, listener, tag),
      plug(source),
      selectedBandTag(selectionTag),
      axes(size.width(), size.height()),
      labels(axes, fontStrip),
      composition(size)
{
    // The pointer may arrive before the first draw.
    followSampleRate();
    axes.setRange(curves.fittingRange());
}

bool EQGraph::isTypeOf(std::string_view name) const
{
    return name == "EQGraph" || nControl::isTypeOf(name);
}

void EQGraph::attached(CViewContainer* parent)
{
    nControl::attached(parent);
    copyParentBackground(*this, background);
}

void EQGraph::setSelectedHandle(int band)
{
    // During a drag the request is dropped, since the selection must keep matching the edited
    // band. Otherwise any index outside the bands, such as -1, becomes `kNoBand`.
    if (!edit)
        selectedHandle = band >= 0 && band < EQBank::kNumBands ? band : kNoBand;
    setDirty();
}

void EQGraph::setCurveDirty(bool on)
{
    curvesDirty = on;
    setDirty(on);
}

void EQGraph::followSampleRate()
{
    // Cheap to call before any use of the axes: only a changed rate marks the curves dirty.
    if (axes.followSampleRate(plug.getSampleRate()))
        setCurveDirty(true);
}

void EQGraph::invalid()
{
    fullRedraw = true;
    // Clears the control's own flag only. `curvesDirty` survives until `compose`, which still has
    // to rebuild the grid.
    setDirty(false);
    nControl::invalid();
}

void EQGraph::draw(CDrawContext& context)
{
    if (fullRedraw || curvesDirty)
        compose();
    composition.draw(context, getViewSize());
    setDirty(false);
}

void EQGraph::compose()
{
    // Must precede the test below, because a new sample rate sets `curvesDirty`.
    followSampleRate();
    if (curvesDirty) {
        // The range comes before the grid, whose horizontal lines are spaced by it.
        axes.setRange(curves.fittingRange());
        restoreBackground();
        drawGrid(offscreen, axes, options);
    }
    fullRedraw = false;
    curvesDirty = false;

    // Each picture starts from this copy, so curves and traces never mark `offscreen`, and the
    // grid is redrawn only when the axes or bands change.
    composition.copyFrom(offscreen);
    if (analyserVisible)
        drawSpectrum();
    if (showsCurves())
        curves.drawCurves(composition, options, selectedHandle);
    // Late, or the analyser's fill would bury them and every flat curve would strike out "0dB".
    drawScales();
    if (showsHandles())
        curves.drawHandles(composition, selectedHandle);
    // A drag can carry the pointer outside the graph. Its x serves as a column index in the
    // readouts, so it must lie in 0 to width - 1.
    if (showsReadouts() && pointer && pointer->x >= 0 && pointer->x < axes.width())
        drawReadouts(*pointer);
    if (options.showsScrollbar())
        scrollbar.drawScrollbar(composition);
}

void EQGraph::drawSpectrum()
{
    // The levels computed here are also what `drawReadouts` prints later in the same `compose`.
    plug.getAnalyserData(analyser.samples(0), analyser.samples(1));
    analyser.computeSpectrum(options);
    // Fading follows the fill but precedes the outlines, which therefore keep their full strength
    // at the margins.
    if (options.fillsTraces()) {
        analyser.fillTraces(composition, options);
        GraphLabels::fadeMargins(composition, offscreen);
    }
    if (options.outlinesTraces())
        analyser.outlineTraces(composition, options);
}

void EQGraph::drawScales()
{
    std::vector<Position> handles;
    // With the handles hidden the loop ends at once, and the labels receive an empty list.
    for (int band = 0; showsHandles() && band < EQBank::kNumBands; ++band)
        handles.push_back(curves.handlePosition(band));

    labels.drawFrequencies(composition, options);
    labels.drawGainScale(composition, handles);
    if (analyserVisible)
        labels.drawAnalyserScale(composition, options.analyserDepth(), handles);
}

void EQGraph::drawReadouts(CPoint point)
{
    const auto show = [this](int left, const std::string& text) {
        labels.drawText(composition, {left, kReadoutTop}, text);
    };
    const auto levelText = [this](double level) {
        // Level 1 is the top of the analyser's scale, at 0 dB, and level 0 lies a full depth
        // below. With a depth of 60, level 0.25 reads -45dB.
        return formatShown((level - 1) * options.analyserDepth(), 0) + "dB";
    };

    std::string cursor = "Cursor: ";
    cursor += formatFixed(axes.frequencyAt(point.x), 1) + "Hz";
    if (showsAnalyserReadout()) {
        cursor += ", ";
        // Pixels count downwards and levels upwards, hence the subtraction. In a graph 200 high, y
        // = 50 is level 0.75, or -15dB at a depth of 60.
        cursor += levelText(1 - static_cast<double>(point.y) / axes.height());
        show((axes.width() - kAnalyserReadoutWidth) / 2, std::string("Analyser: ") +
                                                             levelText(analyser.levels(0)[point.x]) + ", " +
                                                             levelText(analyser.levels(1)[point.x]));
    }
    show(kCursorReadoutLeft, cursor);
    if (options.showsCurveReadout())
        show(axes.width() - kCurveReadoutWidth,
             std::string("Graph: ") + formatShown(curves.totalDecibels(point.x), 2) + " dB");
}

} // namespace kelvanor
