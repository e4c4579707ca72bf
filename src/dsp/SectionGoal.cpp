#include "dsp/SectionGoal.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace kelvanor {

namespace {

using std::numbers::pi;

constexpr double kCornerFloor = 0.01; ///< Of a whole band. Low, since a notch is there for its depth.

/// One section's share of `bandFloor`, lowered for a band that is quiet throughout.
double floorOf(const SectionGoal& goal, double bandFloor)
{
    const float level =
        std::max({goal.magnitudeAt(0.0), goal.magnitudeAt(goal.corner()), goal.magnitudeAt(pi)});
    return std::min(level, 1.0f) * std::pow(bandFloor, 1.0 / goal.count);
}

/// Where 1 + p z^-1 + q z^-2 is smallest, if its roots are complex and near the unit circle.
double rootAngle(double p, double q)
{
    return std::atan2(std::sqrt(std::max(4.0 * q - p * p, 0.0)), -p);
}

} // namespace

/// No section can follow a slope right up to Nyquist, where its own is zero, so above 20 kHz (or as near
/// Nyquist, at a lower rate) it is only kept from running wild. A little margin keeps 20 kHz itself in full.
double SectionGoal::importance(double w) const
{
    return w <= 2.0 * pi * heardUpTo / std::max(sampleRate, 44100.0) ? 1.0 : unheard;
}

double SectionGoal::weighted(double w, double miss, double leeway) const
{
    const double share = importance(w);
    return share == 1.0 || miss <= leeway ? share * miss : share * leeway + (miss - leeway);
}

double SectionGoal::floor() const
{
    return floorOf(*this, quietest);
}

float SectionGoal::magnitudeAt(double w) const
{
    return analogMagnitude(static_cast<float>(sampleRate * w), {prototype}, 2);
}

BiquadFitter::Target SectionGoal::target() const
{
    BiquadFitter::Target magnitudes;
    for (int i = 0; i < BiquadFitter::kGridSize; ++i)
        magnitudes[i] = magnitudeAt(BiquadFitter::gridFrequency(i));
    return magnitudes;
}

BiquadFitter::Target SectionGoal::listeningWeights() const
{
    const double floor = this->floor();
    BiquadFitter::Target weights;
    for (int i = 0; i < BiquadFitter::kGridSize; ++i) {
        const double w = BiquadFitter::gridFrequency(i);
        const double scale = importance(w) / std::max<double>(magnitudeAt(w), floor);
        weights[i] = static_cast<float>(scale * scale);
    }
    return weights;
}

double SectionGoal::worstMiss(const BiquadCoefficients& section) const
{
    return worstMiss(std::span(&section, 1));
}

/// One section stands for all.
double SectionGoal::worstMiss(std::span<const BiquadCoefficients> sections) const
{
    const auto missAt = [&](double w, double floor) {
        const std::complex<double> z = std::polar(1.0, w);
        double gain = integerPower(sections[0].gainAt(z), sections.size() == 1 ? count : 1);
        for (const BiquadCoefficients& section : sections.subspan(1))
            gain *= section.gainAt(z);
        const double bandFloor = integerPower(floor, count);
        const double ratio =
            std::max(gain, bandFloor) / std::max(integerPower(magnitudeAt(w), count), bandFloor);
        constexpr double kDecibelsPerNeper = 20.0 / std::numbers::ln10;
        return std::abs(weighted(w, 20.0 * std::log10(ratio), kDecibelsPerNeper * kLeeway));
    };

    // A narrow peak or dip, wanted or not, can lie between the points of any grid.
    const double floor = this->floor();
    double worst = missAt(corner(), floorOf(*this, std::min(kCornerFloor, quietest)));
    for (const BiquadCoefficients& section : sections) {
        worst = std::max({worst, missAt(rootAngle(section.a1, section.a2), floor),
                          missAt(rootAngle(section.b1 / section.b0, section.b2 / section.b0), floor)});
    }

    constexpr int kPoints = 360;
    constexpr double kSpacing = 0.98; // So many of these reach from Nyquist to below the fitter's grid.
    double w = pi;
    for (int i = 0; i < kPoints; ++i, w *= kSpacing)
        worst = std::max(worst, missAt(w, floor));
    return worst;
}

} // namespace kelvanor
