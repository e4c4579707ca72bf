/*
 * Maps frequencies and decibels to pixels and keeps the visible span within its limits. The three
 * zoom methods and a new sample rate move the ends, from which the conversions and grid lines are
 * worked out afresh on each call.
 */
#include "editor/controls/GraphAxes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kelvanor {
namespace {

constexpr double kOctave = 2;
constexpr float kSmallestRange = 3;

/// A curve may overshoot the range by a tenth of a dB, so that rounding at a full gain does not widen it.
constexpr float kRoundUp = 0.9f;

} // namespace

float graphRangeDb(float decibels)
{
    constexpr float kStep = GraphAxes::kDecibelsPerLine;
    // 6.05 dB becomes 6 and keeps a range of 6, while 6.5 becomes 7 and needs 12.
    const float whole = std::floor(std::abs(decibels) + kRoundUp);
    return whole > kSmallestRange ? std::ceil(whole / kStep) * kStep : kSmallestRange;
}

// At least one pixel each way, because the conversions divide by these.
GraphAxes::GraphAxes(int width, int height) : columns(std::max(width, 1)), rows(std::max(height, 1)) {}

bool GraphAxes::followSampleRate(float sampleRate)
{
    // At least 40 Hz, which leaves room for an octave above the lowest frequency even at a rate of
    // 0.
    const double hz = std::max(kOctave * kLowestHz, sampleRate / 2.0);
    if (hz == nyquistHz)
        return false;
    nyquistHz = hz;
    highHz = hz;
    moveLowEnd(lowHz);
    return true;
}

void GraphAxes::moveLowEnd(double hz)
{
    lowHz = std::max(kLowestHz, std::min(hz, highHz / kOctave));
}

void GraphAxes::moveHighEnd(double hz)
{
    highHz = std::min(nyquistHz, std::max(hz, kOctave * lowHz));
}

void GraphAxes::centreOn(double hz)
{
    // The ratio from the centre to either end, kept while scrolling. For 100 to 10000 Hz it is 10,
    // so a request for 50 Hz is held at 200 and shows 20 to 2000.
    const double halfSpan = std::sqrt(highHz / lowHz);
    const double centre = std::max(kLowestHz * halfSpan, std::min(hz, nyquistHz / halfSpan));
    // Rounding must not carry an end past its limit.
    lowHz = std::max(kLowestHz, centre / halfSpan);
    highHz = std::min(nyquistHz, centre * halfSpan);
}

double GraphAxes::xOf(double hz) const
{
    return std::log(hz / lowHz) * columns / std::log(highHz / lowHz);
}

double GraphAxes::frequencyAt(double x) const
{
    return lowHz * std::exp(std::log(highHz / lowHz) * x / columns);
}

std::vector<GraphAxes::FrequencyLine> GraphAxes::frequencyLines() const
{
    std::vector<FrequencyLine> lines;
    for (std::int64_t decade = 10; static_cast<double>(decade) <= highHz; decade *= 10) {
        for (int digit = 1; digit <= 9; ++digit) {
            const auto hz = static_cast<double>(digit * decade);
            if (hz >= lowHz && hz <= highHz)
                lines.push_back({digit, hz});
        }
    }
    std::ranges::reverse(lines);
    return lines;
}

} // namespace kelvanor
