/*
 * Works out how each band shapes the level at every pixel column, adds the bands up in dB, and
 * paints the curves and handles. A draw first refreshes the columns' frequencies and clears the
 * sum; each band then overwrites the shared row buffer and adds itself to the sum, from which the
 * total is drawn last. Handles and the fitting range come straight from the filters and never read
 * these buffers, so they need no draw before them.
 */
#include "editor/controls/GraphCurves.h"

#include "editor/controls/Trace.h"
#include "editor/framework/Blending.h"
#include "platform/gui/Geometry.h"
#include "plug/Plug.h"

#include <algorithm>
#include <cmath>

namespace kelvanor {
namespace {

/// Keeps a notch's centre finite. At -600 dB, it is below all that the steepest pass filter reaches.
constexpr float kCurveFloor = 1e-30f;
// This is -120 dB, which keeps the logarithm finite for a magnitude of zero; handlePosition then
// confines the row to the graph.
constexpr float kHandleFloor = 1e-6f;
/// A band that is this far down at its own frequency is a notch, and no range would hold it.
constexpr float kNotchDepth = 1e-4f;

constexpr float kFillAlpha = 0.25f;
constexpr float kSelectedFillAlpha = 0.5f;
constexpr float kOutlineAlpha = 0.5f;
constexpr Stroke kTotalStroke{.width = 2};

constexpr float kHandleRadius = 6;
constexpr float kSelectedHandleRadius = 8;
constexpr float kDimmedAlpha = 0.5f;

float decibelsOf(float magnitude, float floor)
{
    return 20 * std::log10(std::max(floor, magnitude));
}

float handleMagnitude(const EQ& filter)
{
    return filter.prototypeMagnitude(filter.getFrequency(), true);
}

Rgb dimmed(Rgb colour)
{
    // Contrast shrinks to a quarter around middle grey: 0 becomes 96, 128 stays, and 255 becomes
    // 159, so the result always fits a byte.
    const auto dim = [](int channel) { return static_cast<std::uint8_t>((channel + 384) / 4); };
    return {dim(colour.red), dim(colour.green), dim(colour.blue)};
}

/// A disc in a black rim, which straddles `radius`. Each pixel is blended once, so that no curve shows
/// through an opaque handle and a translucent one has no seams.
void drawHandleCircle(Canvas& target, Position centre, float radius, Rgb colour, float alpha)
{
    // Radius 6 gives 1, so the colour ends at 5 and the rim at 7; radius 8 gives 1.5, for 6.5 and
    // 9.5.
    const float halfRim = (radius - 2) / 4;
    const int reach = static_cast<int>(radius + halfRim) + 1;
    const CPoint middle{static_cast<int>(centre.x), static_cast<int>(centre.y)};
    const CRect area = CRect::between(middle - CPoint{reach, reach}, middle + CPoint{reach + 1, reach + 1})
                           .intersection({0, 0, target.width(), target.height()});

    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const float distance = std::hypot(x + kColumnCentre - centre.x, y + kColumnCentre - centre.y);
            const auto shareWithin = [distance](float edge) {
                // Coverage falls from 1 to 0 over one pixel, and is a half where the distance
                // equals the edge.
                return confine(edge - distance + 0.5f, 0.0f, 1.0f);
            };
            const float lit = shareWithin(radius - halfRim);
            const Rgb shade{toByte(colour.red * lit), toByte(colour.green * lit), toByte(colour.blue * lit)};
            CoverageBlend(shade, shareWithin(radius + halfRim) * alpha)(target.row(y)[x]);
        }
    }
}

} // namespace

// The buffers are sized through the member `axes`, which must therefore stay declared ahead of
// them.
GraphCurves::GraphCurves(const Plug& source, const GraphAxes& graphAxes)
    : plug(source), axes(graphAxes), columnHz(axes.width()), curveY(axes.width()), curveDb(axes.width())
{}

const EQ& GraphCurves::filterOf(int band) const
{
    return *plug.getBand(band, 0);
}

float GraphCurves::fittingRange() const
{
    // Starting from Scale, the result can only grow. Bypassed bands count too, as their handles
    // are still drawn.
    float range = graphRangeDb(plug.getParameterRealValue(kScale));
    for (int band = 0; band < EQBank::kNumBands; ++band) {
        const float magnitude = handleMagnitude(filterOf(band));
        if (magnitude > kNotchDepth)
            range = std::max(range, graphRangeDb(decibelsOf(magnitude, kNotchDepth)));
    }
    return range;
}

Position GraphCurves::handlePosition(int band) const
{
    const EQ& filter = filterOf(band);
    const double x = axes.xOf(filter.getFrequency());
    const double y = axes.yOf(decibelsOf(handleMagnitude(filter), kHandleFloor));
    return {static_cast<float>(confine<double>(x, 0, axes.width() - 1)),
            static_cast<float>(confine<double>(y, 0, axes.height()))};
}

int GraphCurves::columnOf(const EQ& filter) const
{
    // A cast alone would turn -0.5 into 0 and give column 0 a frequency that lies left of the
    // graph; floor gives -1, which matches no column.
    return static_cast<int>(std::floor(axes.xOf(filter.getFrequency())));
}

float GraphCurves::bandDecibels(const EQ& filter, const Prototype& prototype, float hz, bool holdsOwn) const
{
    const float atEdge = decibelsOf(analogMagnitude(hz, prototype, filter.getOrder()), kCurveFloor);
    if (!holdsOwn)
        return atEdge;
    const float atOwn =
        decibelsOf(analogMagnitude(filter.getFrequency(), prototype, filter.getOrder()), kCurveFloor);
    // With 4 dB at the edge and 12 at the band's own frequency, 12 is kept; with -3 and -30, it is
    // -30.
    return std::abs(atOwn) > std::abs(atEdge) ? atOwn : atEdge;
}

double GraphCurves::totalDecibels(int column) const
{
    const auto hz = static_cast<float>(axes.frequencyAt(column));
    double total = 0;
    for (int band = 0; band < EQBank::kNumBands; ++band) {
        const EQ& filter = filterOf(band);
        // Gains in series multiply, so their decibels add: +6 and -2 make +4.
        total += bandDecibels(filter, filter.getPrototype(), hz, columnOf(filter) == column);
    }
    return total;
}

// Needs `columnHz` filled for the present axes, and `curveDb` cleared before the first band.
void GraphCurves::traceBand(int band)
{
    const EQ& filter = filterOf(band);
    const Prototype prototype = filter.getPrototype();
    const int own = columnOf(filter);
    for (std::size_t x = 0; x < columnHz.size(); ++x) {
        const float decibels = bandDecibels(filter, prototype, columnHz[x], static_cast<int>(x) == own);
        curveDb[x] += decibels;
        curveY[x] = static_cast<float>(axes.yOf(decibels));
    }
}

void GraphCurves::drawCurves(Canvas& target, GraphOptions options, int selectedBand)
{
    for (int x = 0; x < axes.width(); ++x)
        columnHz[x] = static_cast<float>(axes.frequencyAt(x));
    std::ranges::fill(curveDb, 0);

    for (int band = 0; band < EQBank::kNumBands; ++band) {
        // Bands whose own curves are hidden are traced as well, since the total needs their share.
        traceBand(band);
        if (!options.showsBandCurves())
            continue;
        if (options.fillsBands())
            fillUnderTrace(target, curveY, static_cast<float>(axes.yOf(0)), bandColor(band),
                           band == selectedBand ? kSelectedFillAlpha : kFillAlpha);
        strokeTrace(target, curveY, kColumnCentre, {1, bandColor(band), kOutlineAlpha});
    }

    // The bands are finished with `curveY` by now, so it can be reused for the total.
    if (options.showsTotalCurve()) {
        std::ranges::transform(curveDb, curveY.begin(),
                               [this](double decibels) { return static_cast<float>(axes.yOf(decibels)); });
        strokeTrace(target, curveY, kColumnEdge, kTotalStroke);
    }
}

void GraphCurves::drawHandles(Canvas& target, int selectedBand) const
{
    // Where handles overlap, the later band lies on top; selection changes only the size.
    for (int band = 0; band < EQBank::kNumBands; ++band) {
        const EQ& filter = filterOf(band);
        const bool active = !filter.getBypass() && filter.getType() != kEQOff;
        drawHandleCircle(target, handlePosition(band),
                         band == selectedBand ? kSelectedHandleRadius : kHandleRadius,
                         active ? bandColor(band) : dimmed(bandColor(band)), active ? 1 : kDimmedAlpha);
    }
}

} // namespace kelvanor
