#include "dsp/BandMiss.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvanor {

namespace {

using std::numbers::pi;

constexpr int kSpreadPoints = 600;
/// About each resonance of the formula, over three times its width to either side: a narrow one can lie
/// between the others.
constexpr int kResonancePoints = 96;
constexpr double kResonanceWidths = 3.0;
constexpr double kResonantQ = 1.0;
constexpr int kAbovePoints = 64;

} // namespace

double JudgedRange::highest(double sampleRate)
{
    return sampleRate < 44100.0 ? kShareOfLowRate * sampleRate : kHighest;
}

bool JudgedRange::followedEverywhere(const BandSettings& band)
{
    return band.isShelf() || band.type == kEQBell || band.type == kEQAllPass;
}

double JudgedRange::levelOf(const BandSettings& band, const Prototype& prototype)
{
    double atDc = 1.0;
    double atInfinity = 1.0;
    for (int i = 0; i < sectionCount(band.order); ++i) {
        atDc *= prototype[i].endGain(false);
        atInfinity *= prototype[i].endGain(true);
    }
    const double level = std::max(atDc, atInfinity);
    return std::isfinite(level) ? level : 0.0;
}

double JudgedRange::floorOf(const BandSettings& band, const Prototype& prototype,
                            std::span<const double> formula)
{
    if (formula.empty())
        return 0.0;
    const auto [quietest, loudest] = std::ranges::minmax(formula);
    const double level = levelOf(band, prototype);
    if (followedEverywhere(band))
        return std::max(kDepth * quietest, kDeepest * std::max(loudest, level));
    // A band-pass has no pass band, and falls away from its peak.
    if (band.type == kEQBandPass)
        return kNarrowDepth * loudest;
    return kPassDepth * level;
}

BandMiss::BandMiss(const BandSettings& band, double sampleRate)
    : order(band.isPassFilter() ? band.order : 2),
      rate(sampleRate),
      lowest(2.0 * pi * JudgedRange::kLowest / sampleRate),
      highest(2.0 * pi * JudgedRange::highest(sampleRate) / sampleRate)
{
    BandSettings angular = band;
    angular.frequency = static_cast<float>(2.0 * pi * band.frequency);
    prototype = analogPrototype(angular);

    std::vector<double> at;
    at.reserve(kSpreadPoints + 4 * kResonancePoints);
    const double logRange = std::log(highest / lowest);
    for (int i = 0; i < kSpreadPoints; ++i)
        at.push_back(lowest * std::exp(logRange * i / (kSpreadPoints - 1)));
    const auto aboutResonance = [&](double s2, double s1, double s0) {
        if (s2 <= 0.0 || s0 <= 0.0 || s1 < 0.0)
            return;
        const double w = std::sqrt(s0 / s2) / sampleRate;
        const double q = s1 > 0.0 ? std::sqrt(s0 * s2) / s1 : INFINITY;
        if (q < kResonantQ)
            return;
        at.push_back(w);
        const double reach = kResonanceWidths / (2.0 * q);
        for (int i = 0; i < kResonancePoints && std::isfinite(q); ++i)
            at.push_back(w * std::exp(reach * (2.0 * i / (kResonancePoints - 1) - 1.0)));
    };
    // A pass filter's second-order sections are alike, and its first-order one has no resonance.
    const AnalogSection& s = prototype[0];
    aboutResonance(s.num2, s.num1, s.num0);
    aboutResonance(s.den2, s.den1, s.den0);
    // The formula's own loudest level, which can lie at a resonance above what is judged.
    for (const double w : at) {
        if (w > highest && w <= pi)
            loudest = std::max(loudest, formulaAt(w));
    }
    std::erase_if(at, [&](double w) { return !std::isfinite(w) || w < lowest || w > highest; });

    std::vector<double> formula(at.size());
    std::ranges::transform(at, formula.begin(), [this](double w) { return formulaAt(w); });
    floorLevel = JudgedRange::floorOf(band, prototype, formula);
    points.reserve(at.size() + 1);
    for (std::size_t i = 0; i < at.size(); ++i)
        points.push_back({at[i], std::polar(1.0, at[i]), std::max(formula[i], floorLevel)});
    if (band.type == kEQNotch && s.num2 > 0.0) {
        const double centre = std::sqrt(s.num0 / s.num2) / sampleRate;
        const double deep = JudgedRange::kNarrowDepth * JudgedRange::levelOf(band, prototype);
        if (centre >= lowest && centre <= highest && deep > 0.0)
            points.push_back({centre, std::polar(1.0, centre), std::max(formulaAt(centre), deep), deep});
    }

    for (const double magnitude : formula)
        loudest = std::max(loudest, magnitude);
    for (int i = 0; i < kAbovePoints && highest < pi; ++i) {
        const double w = highest * std::pow(pi / highest, static_cast<double>(i) / (kAbovePoints - 1));
        above.push_back(std::polar(1.0, w));
        loudest = std::max(loudest, formulaAt(w));
    }
}

double BandMiss::strayAbove(std::span<const BiquadCoefficients> sections) const
{
    const auto gainAt = [&](std::complex<double> z) {
        double gain = 1.0;
        for (const BiquadCoefficients& section : sections)
            gain *= section.gainAt(z);
        return gain;
    };
    double most = 0.0;
    for (const std::complex<double> z : above)
        most = std::max(most, gainAt(z));
    // A resonance can be narrower than the points.
    for (const BiquadCoefficients& section : sections) {
        if (const double w = rootAngle(section.a1, section.a2); w > highest)
            most = std::max(most, gainAt(std::polar(1.0, w)));
    }
    const double stray = 20.0 * std::log10(most / loudest);
    return std::isnan(stray) ? INFINITY : std::max(stray, 0.0);
}

double BandMiss::formulaAt(double w) const
{
    return analogMagnitude(static_cast<float>(rate * w), prototype, order);
}

double BandMiss::operator()(std::span<const BiquadCoefficients> sections) const
{
    return missOf(sections, [](double) { return 1.0; });
}

double BandMiss::operator()(const BandDesign& design) const
{
    return (*this)(std::span(design.sections).first(design.count));
}

double BandMiss::operator()(std::span<const BiquadCoefficients> sections,
                            const std::function<double(double)>& after) const
{
    return missOf(sections, after);
}

template <typename After>
double BandMiss::missOf(std::span<const BiquadCoefficients> sections, After after) const
{
    const auto missAt = [&](double w, std::complex<double> z, double wanted, double floor) {
        double gain = after(w);
        for (const BiquadCoefficients& section : sections)
            gain *= section.gainAt(z);
        const double miss = std::abs(20.0 * std::log10(std::max(gain, floor) / wanted));
        return std::isnan(miss) ? INFINITY : miss;
    };
    double worst = 0.0;
    for (const Point& p : points)
        worst = std::max(worst, missAt(p.w, p.z, p.wanted, p.floor > 0.0 ? p.floor : floorLevel));
    // The sections' own peaks and dips, which can be narrower than any grid.
    worst = std::max(worst, strayAbove(sections) - kHeadroom);
    for (const BiquadCoefficients& section : sections) {
        if (!section.isStable())
            return INFINITY;
        for (const double w : {rootAngle(section.a1, section.a2),
                               rootAngle(section.b1 / section.b0, section.b2 / section.b0)}) {
            if (w >= lowest && w <= highest)
                worst = std::max(
                    worst, missAt(w, std::polar(1.0, w), std::max(formulaAt(w), floorLevel), floorLevel));
        }
    }
    return worst;
}

} // namespace kelvanor
