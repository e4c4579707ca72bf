#include "editor/controls/SpectrumAnalyser.h"

#include "editor/controls/Trace.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <utility>

namespace kelvanor {
namespace {

constexpr std::size_t kBins = kRealFftSize / 2;

/// Side lobes near -90 dB, which is about the deepest that the display goes.
constexpr double kKaiserBeta = 12;
/// -200 dB: no tilt lifts this into view.
constexpr double kPowerFloor = 1e-20;
constexpr double kTiltPivotHz = 1000;

/// A held level this far below a pixel is dropped, before its decay reaches the slow subnormal numbers.
constexpr double kInvisibleLevel = 1e-9;

Rgb colourOf(int channel, GraphOptions options)
{
    return channel == 0 ? kWhiteRgb : options.secondTraceColour();
}

} // namespace

SpectrumAnalyser::SpectrumAnalyser(const GraphAxes& graphAxes)
    : axes(graphAxes),
      binOctaves(kBins),
      columnEdges(axes.width() + 1),
      unsmoothed(axes.width()),
      traceY(axes.width())
{
    for (Channel& channel : channels)
        channel = {std::vector<double>(kRealFftSize), std::vector<double>(axes.width())};
    // Bin 0 lies endlessly many octaves down, so it takes its neighbour's tilt.
    for (std::size_t bin = 1; bin < kBins; ++bin)
        binOctaves[bin] = std::log2(static_cast<double>(bin));
}

std::span<double, kRealFftSize> SpectrumAnalyser::samples(int channel)
{
    return std::span(channels[channel].block).first<kRealFftSize>();
}

void SpectrumAnalyser::computeSpectrum(GraphOptions options)
{
    followAxes();
    for (int channel = 0; channel < kChannels; ++channel) {
        measureBins(samples(channel), options);
        holdColumns(samples(channel).first(kBins), channels[channel].levels);
        smooth(channels[channel].levels, options.smoothingSpan());
    }
}

/// After a zoom or a change of rate, the levels held would stand at the wrong frequencies, so they go.
void SpectrumAnalyser::followAxes()
{
    const std::array limits{axes.fmin(), axes.fmax(), axes.nyquist()};
    if (std::exchange(followedLimits, limits) == limits)
        return;
    for (int x = 0; x <= axes.width(); ++x)
        columnEdges[x] = std::min<double>(axes.frequencyAt(x) / axes.nyquist() * kBins, kBins);
    for (Channel& channel : channels)
        std::ranges::fill(channel.levels, 0);
}

/// Leaves each bin's level in the first half of the block.
void SpectrumAnalyser::measureBins(std::span<double, kRealFftSize> block, GraphOptions options)
{
    std::ranges::replace_if(
        block, [](double sample) { return !std::isfinite(sample); }, 0.0);
    applyKaiserWindow(block, kKaiserBeta, windowCache);
    realFft8192(block, fftTables);

    constexpr double kPowerScale = 1.0 / (kRealFftSize * kRealFftSize);
    constexpr double kDecibelsPerNeper = 10 / std::numbers::ln10;
    const double pivotOctave = std::log2(kTiltPivotHz / axes.nyquist() * kBins);
    const double tilt = options.analyserTilt();
    const double depth = options.analyserDepth();
    for (std::size_t bin = 0; bin < kBins; ++bin) {
        const double power = std::norm(Complex{block[2 * bin], block[2 * bin + 1]}) * kPowerScale;
        const double decibels = kDecibelsPerNeper * std::log(std::max(power, kPowerFloor)) +
                                tilt * (binOctaves[bin] - pivotOctave);
        block[bin] = std::clamp(1 + decibels / depth, 0.0, 1.0);
    }
}

/// A column that is narrower than a bin shows the line between two bins, and a wider one its loudest.
void SpectrumAnalyser::holdColumns(std::span<const double> bins, std::span<double> held) const
{
    for (std::size_t x = 0; x < held.size(); ++x) {
        const double low = columnEdges[x];
        const double high = columnEdges[x + 1];
        const std::size_t first = std::min(static_cast<std::size_t>(low), kBins - 1);
        const std::size_t next = std::min(first + 1, kBins - 1);

        double level = std::lerp(bins[first], bins[next], low - static_cast<double>(first));
        if (high > low + 1)
            level = std::max(level,
                             std::ranges::max(bins.subspan(first, static_cast<std::size_t>(high) - first)));

        const double left = decay * held[x];
        held[x] = std::max(level, left < kInvisibleLevel ? 0 : left);
    }
}

/// Columns beyond the edges count as silent.
void SpectrumAnalyser::smooth(std::span<double> held, int span)
{
    std::ranges::copy(held, unsmoothed.begin());
    for (int x = 0; x < axes.width(); ++x) {
        const auto first = unsmoothed.begin() + std::max(x - span + 1, 0);
        const auto end = unsmoothed.begin() + std::min(x + span, axes.width());
        held[x] = std::accumulate(first, end, 0.0) / (2 * span - 1);
    }
}

std::span<const float> SpectrumAnalyser::traceOf(int channel)
{
    const auto height = static_cast<float>(axes.height());
    std::ranges::transform(levels(channel), traceY.begin(),
                           [height](double level) { return static_cast<float>(1 - level) * height; });
    return traceY;
}

void SpectrumAnalyser::fillTraces(Canvas& target, GraphOptions options)
{
    for (int channel = 0; channel < kChannels; ++channel)
        fillUnderTrace(target, traceOf(channel), static_cast<float>(axes.height()),
                       colourOf(channel, options), options.analyserAlpha());
}

void SpectrumAnalyser::outlineTraces(Canvas& target, GraphOptions options)
{
    for (int channel = 0; channel < kChannels; ++channel)
        strokeTrace(target, traceOf(channel), kColumnCentre, {.colour = colourOf(channel, options)});
}

} // namespace kelvanor
