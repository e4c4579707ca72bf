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
/// dB: the most that the formula may move from one point of the grid to the next, where it is steep beside a
/// deep dip or a narrow peak; a step is halved at most so often.
constexpr double kMostStep = 0.5;
constexpr int kMostHalvings = 12;
/// Of the search for the worst between the points, which narrows it to a three-hundredth of the span.
constexpr int kGoldenSteps = 12;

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
    // Both ends exactly, which rounding would otherwise push out of the range.
    for (int i = 0; i + 1 < kSpreadPoints; ++i)
        at.push_back(lowest * std::exp(logRange * i / (kSpreadPoints - 1)));
    at.push_back(highest);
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
    std::ranges::sort(at);
    std::vector<double> formula(at.size());
    std::ranges::transform(at, formula.begin(), [this](double w) { return formulaAt(w); });
    floorLevel = JudgedRange::floorOf(band, prototype, formula);
    addSteepPoints(at, formula, floorLevel);
    points.reserve(at.size() + 1);
    for (std::size_t i = 0; i < at.size(); ++i)
        points.push_back({at[i], std::polar(1.0, at[i]), std::max(formula[i], floorLevel)});
    if (band.type == kEQNotch && s.num2 > 0.0) {
        const double centre = std::sqrt(s.num0 / s.num2) / sampleRate;
        const double deep = JudgedRange::kNarrowDepth * JudgedRange::levelOf(band, prototype);
        if (centre >= lowest && centre <= highest && deep > 0.0)
            points.push_back({centre, std::polar(1.0, centre), std::max(formulaAt(centre), deep), deep});
    }
    std::ranges::sort(points, {}, &Point::w);

    for (const double magnitude : formula)
        loudest = std::max(loudest, magnitude);
    for (int i = 0; i < kAbovePoints && highest < pi; ++i) {
        const double w = highest * std::pow(pi / highest, static_cast<double>(i) / (kAbovePoints - 1));
        above.push_back(std::polar(1.0, w));
        loudest = std::max(loudest, formulaAt(w));
    }
}

void BandMiss::addSteepPoints(std::vector<double>& at, std::vector<double>& formula, double floor) const
{
    // No lower than the floor: so deep, the formula moves no further.
    const double mostRatio = std::pow(10.0, kMostStep / 20.0);
    const auto tooFar = [&](double a, double b) {
        return std::max(a, floor) > mostRatio * std::max(b, floor) ||
               std::max(b, floor) > mostRatio * std::max(a, floor);
    };
    // Halves a step that the formula moves by too much, down to one too small to matter.
    const auto between = [&](const auto& self, double low, double atLow, double high, double atHigh,
                             int halvings) -> void {
        if (halvings == 0 || !tooFar(atLow, atHigh))
            return;
        const double middle = std::sqrt(low * high);
        const double magnitude = formulaAt(middle);
        at.push_back(middle);
        formula.push_back(magnitude);
        self(self, low, atLow, middle, magnitude, halvings - 1);
        self(self, middle, magnitude, high, atHigh, halvings - 1);
    };
    const std::size_t count = at.size();
    for (std::size_t i = 0; i + 1 < count; ++i)
        between(between, at[i], formula[i], at[i + 1], formula[i + 1], kMostHalvings);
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
    // As a ratio of squared magnitudes, 1 or more, which is quicker to take than its log.
    const auto missAt = [&](double w, std::complex<double> z, double wanted, double floor) {
        const double scale = after(w);
        double power = scale * scale;
        for (const BiquadCoefficients& section : sections)
            power *= std::norm((section.b0 * z + section.b1) * z + section.b2) /
                     std::norm((z + section.a1) * z + section.a2);
        const double played = std::max(power, floor * floor);
        const double ratio = std::max(played / (wanted * wanted), wanted * wanted / played);
        return std::isnan(ratio) ? INFINITY : ratio;
    };
    double worstRatio = 1.0;
    std::size_t worstAt = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        if (const double ratio = missAt(p.w, p.z, p.wanted, p.floor > 0.0 ? p.floor : floorLevel);
            !(ratio <= worstRatio)) {
            worstRatio = ratio;
            worstAt = i;
        }
    }
    // The worst can lie between the worst point and its neighbours: a golden-section search for it there.
    if (!points.empty() && std::isfinite(worstRatio)) {
        const auto missBetween = [&](double w) {
            return missAt(w, std::polar(1.0, w), std::max(formulaAt(w), floorLevel), floorLevel);
        };
        double low = points[worstAt == 0 ? 0 : worstAt - 1].w;
        double high = points[std::min(worstAt + 1, points.size() - 1)].w;
        const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
        double a = high - golden * (high - low);
        double b = low + golden * (high - low);
        double atA = missBetween(a);
        double atB = missBetween(b);
        for (int step = 0; step < kGoldenSteps; ++step) {
            if (atA > atB) {
                high = b;
                b = a;
                atB = atA;
                a = high - golden * (high - low);
                atA = missBetween(a);
            } else {
                low = a;
                a = b;
                atA = atB;
                b = low + golden * (high - low);
                atB = missBetween(b);
            }
        }
        worstRatio = std::max({worstRatio, atA, atB});
    }
    for (const BiquadCoefficients& section : sections) {
        if (!section.isStable())
            return INFINITY;
        for (const double w : {rootAngle(section.a1, section.a2),
                               rootAngle(section.b1 / section.b0, section.b2 / section.b0)}) {
            if (w >= lowest && w <= highest)
                worstRatio = std::max(worstRatio, missAt(w, std::polar(1.0, w),
                                                         std::max(formulaAt(w), floorLevel), floorLevel));
        }
    }
    const double worst = 10.0 * std::log10(worstRatio);
    return std::max(std::isnan(worst) ? INFINITY : worst, strayAbove(sections) - kHeadroom);
}

} // namespace kelvanor
