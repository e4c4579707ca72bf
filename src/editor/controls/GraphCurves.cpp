#include "editor/controls/GraphCurves.h"

#include "editor/controls/Trace.h"
#include "editor/framework/Blending.h"
#include "plug/Plug.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvanor {
namespace {

/// Keeps a notch's centre finite. At -600 dB, it is below all that the steepest pass filter reaches.
constexpr float kCurveFloor = 1e-30f;
constexpr float kHandleFloor = 1e-6f;
/// A band that is this far down at its own frequency is a notch, and no range would hold it.
constexpr float kNotchDepth = 1e-4f;

constexpr float kFillAlpha = 0.25f;
constexpr float kSelectedFillAlpha = 0.5f;
constexpr float kOutlineAlpha = 0.5f;
constexpr Stroke kTotalStroke{.width = 2};

constexpr int kHandleRadius = 6;
constexpr int kSelectedHandleRadius = 8;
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
    const auto dim = [](int channel) { return static_cast<std::uint8_t>((channel + 384) / 4); };
    return {dim(colour.red), dim(colour.green), dim(colour.blue)};
}

void drawHandleCircle(Canvas& target, Position centre, int radius, Rgb colour, float alpha)
{
    for (int row = 1 - radius; row < radius; ++row) {
        const float half = std::sqrt(static_cast<float>(radius * radius - row * row));
        target.drawThickHorizontalLine(centre.x - half, centre.x + half, centre.y + static_cast<float>(row),
                                       {1, colour, alpha});
    }

    constexpr int kSegments = 32;
    const auto r = static_cast<float>(radius);
    const Stroke rim{(r - 2) / 2, kBlackRgb, alpha};
    Position from{centre.x, centre.y + r};
    for (int segment = 1; segment <= kSegments; ++segment) {
        const float angle = static_cast<float>(segment) * 2 * std::numbers::pi_v<float> / kSegments;
        const Position to{centre.x + r * std::sin(angle), centre.y + r * std::cos(angle)};
        target.drawThickLine(from, to, rim);
        from = to;
    }
}

} // namespace

GraphCurves::GraphCurves(const Plug& source, const GraphAxes& graphAxes)
    : plug(source), axes(graphAxes), columnHz(axes.width()), curveY(axes.width()), curveDb(axes.width())
{}

const EQ& GraphCurves::filterOf(int band) const
{
    return *plug.getBand(band, 0);
}

float GraphCurves::fittingRange() const
{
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

double GraphCurves::totalDecibels(int column) const
{
    const auto hz = static_cast<float>(axes.frequencyAt(column));
    double total = 0;
    for (int band = 0; band < EQBank::kNumBands; ++band)
        total += decibelsOf(filterOf(band).prototypeMagnitude(hz, false), kCurveFloor);
    return total;
}

void GraphCurves::traceBand(int band)
{
    const EQ& filter = filterOf(band);
    const Prototype prototype = filter.getPrototype();
    for (std::size_t x = 0; x < columnHz.size(); ++x) {
        const float decibels =
            decibelsOf(analogMagnitude(columnHz[x], prototype, filter.getOrder()), kCurveFloor);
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
        traceBand(band);
        if (!options.showsBandCurves())
            continue;
        if (options.fillsBands())
            fillUnderTrace(target, curveY, static_cast<float>(axes.yOf(0)), bandColor(band),
                           band == selectedBand ? kSelectedFillAlpha : kFillAlpha);
        strokeTrace(target, curveY, kColumnCentre, {1, bandColor(band), kOutlineAlpha});
    }

    if (options.showsTotalCurve()) {
        std::ranges::transform(curveDb, curveY.begin(),
                               [this](double decibels) { return static_cast<float>(axes.yOf(decibels)); });
        strokeTrace(target, curveY, kColumnEdge, kTotalStroke);
    }
}

void GraphCurves::drawHandles(Canvas& target, int selectedBand) const
{
    for (int band = 0; band < EQBank::kNumBands; ++band) {
        const EQ& filter = filterOf(band);
        const bool active = !filter.getBypass() && filter.getType() != kEQOff;
        drawHandleCircle(target, handlePosition(band),
                         band == selectedBand ? kSelectedHandleRadius : kHandleRadius,
                         active ? bandColor(band) : dimmed(bandColor(band)), active ? 1 : kDimmedAlpha);
    }
}

} // namespace kelvanor
