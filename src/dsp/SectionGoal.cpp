#include "dsp/SectionGoal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace kelvanor {

namespace {

using std::numbers::pi;

constexpr double kCornerFloor = 0.01; ///< Of a whole band. Low, since a notch is there for its depth.

/// One section's share of `bandFloor`, lowered for a band that is quiet throughout what is judged, or below
/// its pass band there, though its resonance be loud; and no lower than its share of `leastFloor`.
double floorOf(const SectionGoal& goal, double bandFloor)
{
    double level = std::max({goal.magnitudeAt(0.0), goal.magnitudeAt(goal.corner()), goal.magnitudeAt(pi)});
    if (const double pass = goal.prototype.passLevel(); pass > 0.0)
        level = std::min(level, pass);
    const double floor = std::min(level, 1.0) * std::pow(bandFloor, 1.0 / goal.count);
    return goal.leastFloor > 0.0 ? std::max(floor, std::pow(goal.leastFloor, 1.0 / goal.count)) : floor;
}

constexpr int kSpreadPoints = 360;
constexpr double kJudgedSpacing = 0.98; ///< So many of these reach from Nyquist to below the fitter's grid.
/// About each resonance of the prototype: a narrow one can lie between the others.
constexpr int kResonancePoints = 40;
constexpr int kMostEdgePoints = 16;
constexpr int kJudgedPoints = kSpreadPoints + kMostEdgePoints + 2 * kResonancePoints;

/// The points at which a goal judges a band everywhere, with what it wants at each, at least its floor. A
/// design judges many candidates against one goal, so each thread keeps those of the goal that it judged
/// last.
struct JudgedPoints {
    SectionGoal goal{};
    bool known = false;
    double floor = 0.0;
    int count = 0;
    std::array<double, kJudgedPoints> w{};
    std::array<std::complex<double>, kJudgedPoints> z{};
    std::array<double, kJudgedPoints> wanted{};
};

const JudgedPoints& judgedPointsOf(const SectionGoal& goal)
{
    // They do not depend on how much what cannot be heard counts.
    const auto sameWants = [](const SectionGoal& a, const SectionGoal& b) {
        return a.prototype == b.prototype && a.frequency == b.frequency && a.sampleRate == b.sampleRate &&
               a.count == b.count && a.quietest == b.quietest && a.heardUpTo == b.heardUpTo &&
               a.edgePoints == b.edgePoints && a.leastFloor == b.leastFloor;
    };
    thread_local JudgedPoints points;
    if (points.known && sameWants(points.goal, goal))
        return points;
    points.goal = goal;
    points.known = true;
    points.floor = goal.floor();
    const double bandFloor = integerPower(points.floor, goal.count);
    points.count = 0;
    const auto add = [&](double w) {
        if (points.count == kJudgedPoints)
            return;
        points.w[points.count] = w;
        points.z[points.count] = std::polar(1.0, w);
        points.wanted[points.count] = std::max(integerPower(goal.magnitudeAt(w), goal.count), bandFloor);
        ++points.count;
    };
    double w = pi;
    for (int i = 0; i < kSpreadPoints; ++i, w *= kJudgedSpacing)
        add(w);
    SectionGoal edges = goal;
    edges.edgePoints = std::min(goal.edgePoints, kMostEdgePoints);
    edges.forEachGridPoint(0, kResonancePoints, add);
    return points;
}

} // namespace

double SectionGoal::heardEdge() const
{
    return 2.0 * pi * heardUpTo / std::max(sampleRate, 44100.0);
}

/// No section can follow a slope right up to Nyquist, where its own is zero, so above 20 kHz (or as near
/// Nyquist, at a lower rate) it is only kept from running wild. A little margin keeps 20 kHz itself in full.
double SectionGoal::importance(double w) const
{
    return w <= heardEdge() ? 1.0 : unheard;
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
    return worstMissOf(sections, [](double) { return 1.0; });
}

double SectionGoal::worstMiss(const BiquadCoefficients& section,
                              const std::function<double(double)>& after) const
{
    return worstMissOf(std::span(&section, 1), after);
}

template <typename After>
double SectionGoal::worstMissOf(std::span<const BiquadCoefficients> sections, After after) const
{
    const auto missOf = [&](double w, std::complex<double> z, double wanted, double bandFloor) {
        double gain = integerPower(sections[0].gainAt(z), sections.size() == 1 ? count : 1) * after(w);
        for (const BiquadCoefficients& section : sections.subspan(1))
            gain *= section.gainAt(z);
        const double ratio = std::max(gain, bandFloor) / wanted;
        constexpr double kDecibelsPerNeper = 20.0 / std::numbers::ln10;
        return std::abs(weighted(w, 20.0 * std::log10(ratio), kDecibelsPerNeper * kLeeway));
    };
    const auto missAt = [&](double w, double floor) {
        const double bandFloor = integerPower(floor, count);
        return missOf(w, std::polar(1.0, w), std::max(integerPower(magnitudeAt(w), count), bandFloor),
                      bandFloor);
    };

    // A narrow peak or dip, wanted or not, can lie between the points of any grid.
    const JudgedPoints& points = judgedPointsOf(*this);
    double worst = missAt(corner(), floorOf(*this, std::min(kCornerFloor, quietest)));
    for (const BiquadCoefficients& section : sections) {
        worst = std::max({worst, missAt(rootAngle(section.a1, section.a2), points.floor),
                          missAt(rootAngle(section.b1 / section.b0, section.b2 / section.b0), points.floor)});
    }
    const double bandFloor = integerPower(points.floor, count);
    for (int i = 0; i < points.count; ++i)
        worst = std::max(worst, missOf(points.w[i], points.z[i], points.wanted[i], bandFloor));
    return worst;
}

} // namespace kelvanor
