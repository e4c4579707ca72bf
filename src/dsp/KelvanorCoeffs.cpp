#include "dsp/KelvanorCoeffs.h"

#include "dsp/BiquadFitter.h"
#include "dsp/CorrectionFilter.h"
#include "dsp/KernelDesigner.h"
#include "dsp/MagnitudeMinimax.h"
#include "dsp/MinimaxFitter.h"
#include "dsp/SectionGoal.h"
#include "dsp/StartDesigns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

namespace kelvanor {

namespace {

/// Errors are sums of squared differences of linear magnitudes, over the fitter's grid.
struct FitLimits {
    int mostSteps;
    double goodEnough; ///< A start with no more error than this stays.
    double tooBad;     ///< A fit that ends with this much is dropped.
};

constexpr FitLimits kSecondOrderTypeFit{50, 1e-18, 1.0};
constexpr FitLimits kResonantPassFit{100, 0.0, std::numeric_limits<double>::infinity()};
constexpr FitLimits kFirstOrderPassFit{10, 0.0, 1.0};

constexpr int kRefitSteps = 100;
constexpr int kRefinedCandidates = 2;

BiquadCoefficients secondOrderStart(const BandSettings& band, const SectionGoal& goal)
{
    if (band.type == kEQBell)
        return designPeakingBiquad(band.gain, goal.frequency, interactionQ(band, band.q), goal.sampleRate);
    if (band.type == kEQBandPass)
        return designBandPass(goal.prototype, goal.sampleRate, goal.frequency);
    return analogToDigital(goal.prototype, goal.sampleRate, goal.frequency);
}

BiquadCoefficients fitted(const BiquadCoefficients& start, const SectionGoal& goal, const FitLimits& limits)
{
    BiquadFitter fitter;
    fitter.setTarget(goal.target());
    fitter.start(start);
    const double startError = fitter.error();
    if (startError <= limits.goodEnough)
        return start;
    fitter.run(limits.mostSteps);

    // A search that finds nothing still takes its smallest step, which can spoil a good start at a low
    // corner.
    const bool better = fitter.error() < std::min(startError, limits.tooBad) && fitter.result().isStable();
    return better ? fitter.result() : start;
}

/// The worst miss, in dB, with which a fit stands. What Digital+ is to correct must be broad or small, since
/// its kernel cannot follow narrow detail.
double toleranceOf(const BandSettings& band)
{
    if (band.isPassFilter() && band.order % 2 != 0)
        return 0.45; // Two fits, whose misses add up.

    constexpr double kNarrowQ = 1.5;
    const bool narrow = (band.type == kEQBell && interactionQ(band, band.q) > kNarrowQ) ||
                        ((band.type == kEQNotch || band.isShelf()) && band.q > kNarrowQ);
    return narrow ? 0.3 : 0.7;
}

/// Near Nyquist a fit can stall, fill in a notch, or give up audible accuracy for the last kilohertz. One
/// that is too far off is tried again by the ear's measure, from one start after another.
BiquadCoefficients refittedIfOff(BiquadCoefficients best, const BiquadCoefficients& start,
                                 const BandSettings& band, const SectionGoal& goal)
{
    double leastMiss = goal.worstMiss(best);
    const auto consider = [&](const BiquadCoefficients& section) {
        const double miss = goal.worstMiss(section);
        if (section.isStable() && (miss < leastMiss || !best.isStable())) {
            best = section;
            leastMiss = miss;
        }
    };

    for (const BiquadCoefficients& from :
         {start, best, bilinearTransform(goal.prototype, goal.sampleRate, goal.frequency)}) {
        if (leastMiss <= toleranceOf(band))
            break;
        BiquadFitter fitter;
        fitter.setTarget(goal.target());
        fitter.setWeights(goal.listeningWeights());
        if (band.type == kEQNotch)
            fitter.holdZeros();
        fitter.start(from);
        fitter.run(kRefitSteps);
        consider(fitter.result());
        consider(from);
    }
    return best;
}

/// The fit is deaf to phase, and a zero that it leaves outside the unit circle can turn the polarity over. A
/// pass filter's do no harm short of that: a low-pass has one that gives it the analogue delay.
BiquadCoefficients withProperPhase(const BiquadCoefficients& c, const BandSettings& band)
{
    const bool inverts = band.type == kEQLowPass && c.b0 + c.b1 + c.b2 < 0.0;
    const bool mirror = band.isPassFilter() ? inverts : band.type != kEQAllPass;
    return mirror ? c.withMinimumPhase() : c;
}

/// dB. A band that the search for one section's whole magnitude misses by more may be followed otherwise.
constexpr double kHopelessForOne = 0.9;

/// Given the best section so far, whether the band can be followed otherwise.
using FollowedOtherwise = std::function<bool(const BiquadCoefficients&)>;

/// Refines in dB, by the worst miss, each of the fit's result, its start and the closed forms that map the
/// prototype, and keeps the best of all. A notch keeps the zeros that the fit held on the unit circle.
///
/// Where even the search for the whole magnitude misses by more than `kHopelessForOne`, `followedOtherwise`,
/// if any, is offered the best so far; if it can follow the band otherwise, that is not refined.
BiquadCoefficients bestRefinement(BiquadCoefficients best, const BiquadCoefficients& start,
                                  const BandSettings& band, const SectionGoal& goal, const SectionGoal& moved,
                                  const FollowedOtherwise& followedOtherwise)
{
    double leastMiss = best.isStable() ? goal.worstMiss(best) : INFINITY;
    if (leastMiss <= toleranceOf(band))
        return best;
    const auto consider = [&](const BiquadCoefficients& section) {
        if (!section.isStable())
            return;
        const double miss = goal.worstMiss(section);
        if (miss < leastMiss) {
            best = section;
            leastMiss = miss;
        }
    };

    // Only the two that start best are refined, which is nearly always as good as all. A band of several
    // sections refines one, and then its last section again, beside the others.
    const MinimaxFitter minimax(goal);
    std::array candidates{best, start, bilinearTransform(moved.prototype, moved.sampleRate, moved.frequency),
                          BiquadCoefficients{NAN}, BiquadCoefficients{NAN}};
    if (goal.prototype.num2 != 0.0)
        candidates[3] = matchedZ(goal.prototype, goal.sampleRate);
    std::array<std::pair<double, int>, candidates.size()> order;
    const auto rank = [&] {
        for (int i = 0; i < std::ssize(candidates); ++i)
            order[i] = {candidates[i].isStable() ? minimax.worstMiss(candidates[i]) : INFINITY, i};
        std::ranges::sort(order);
    };
    rank();
    // A closed form can need no refining: a shelf far below Nyquist at a high rate maps closely.
    constexpr double kClosedFormEnough = 0.05; // dB
    if (order[0].second != 0 && std::isfinite(order[0].first)) {
        consider(candidates[order[0].second]);
        if (leastMiss <= kClosedFormEnough)
            return best;
    }
    // The search for the whole magnitude starts from the best of them, and joins them.
    if (goal.count == 1 && std::isfinite(order[0].first)) {
        if (const auto whole = MagnitudeMinimax(goal, 1).fitted(std::span(&candidates[order[0].second], 1))) {
            candidates.back() = whole->front();
            rank();
        }
        if (followedOtherwise && std::isfinite(order[0].first)) {
            consider(candidates[order[0].second]);
            if (leastMiss > kHopelessForOne && followedOtherwise(withProperPhase(best, band)))
                return best;
        }
    }
    const int refinedCount = goal.count > 1 ? 1 : kRefinedCandidates;
    for (int i = 0; i < refinedCount && std::isfinite(order[i].first); ++i)
        consider(minimax.refined(candidates[order[i].second], order[i].second == std::ssize(candidates) - 1));
    return best;
}

/// The identity if nothing stable comes of it. `moved` is `goal` with the corner below Nyquist, from which
/// the closed forms start.
BiquadCoefficients refined(const BiquadCoefficients& start, const BandSettings& band, const SectionGoal& goal,
                           const SectionGoal& moved, const FitLimits& limits,
                           const FollowedOtherwise& followedOtherwise = {})
{
    BiquadCoefficients section = start;
    if (goal.canBeFitted()) {
        const BiquadCoefficients fit = fitted(start, goal, limits);
        section = band.type == kEQNotch ? refittedIfOff(fit, start, band, goal)
                                        : bestRefinement(fit, start, band, goal, moved, followedOtherwise);
        section = withProperPhase(section, band);
    }
    return section.isStable() ? section : BiquadCoefficients{};
}

/// Judges a band of one section by how far Digital+ would miss it, as its goal judges, once the correction
/// that the bank would design for that band alone follows.
class CorrectedMiss {
public:
    /// What the correction leaves above 20 kHz counts only where the band is too loud by the goal's leeway.
    explicit CorrectedMiss(const SectionGoal& judging) : goal(judging)
    {
        goal.unheard = 0.0;
        const auto rate = static_cast<float>(goal.sampleRate);
        for (std::size_t k = 0; k < kBins; ++k) {
            const double w =
                2.0 * std::numbers::pi * KernelDesigner::correctionFrequency(k, rate) / goal.sampleRate;
            cosines[k] = {std::cos(w), std::cos(2.0 * w)};
            wanted[k] = goal.magnitudeAt(w);
        }
    }

    double operator()(const BiquadCoefficients& c) const
    {
        thread_local KernelDesigner::CorrectionWork work;
        thread_local std::array<double, kBins> logRatio;
        // |H|^2 as a ratio of cosine series, by which the bins need no complex arithmetic.
        const double n0 = c.b0 * c.b0 + c.b1 * c.b1 + c.b2 * c.b2;
        const double n1 = 2.0 * c.b1 * (c.b0 + c.b2);
        const double n2 = 2.0 * c.b0 * c.b2;
        const double d0 = 1.0 + c.a1 * c.a1 + c.a2 * c.a2;
        const double d1 = 2.0 * c.a1 * (1.0 + c.a2);
        const double d2 = 2.0 * c.a2;
        for (std::size_t k = 0; k < kBins; ++k) {
            const auto [cos1, cos2] = cosines[k];
            const double reached = std::sqrt(std::max(n0 + n1 * cos1 + n2 * cos2, 0.0) /
                                             std::max(d0 + d1 * cos1 + d2 * cos2, 1e-300));
            const double ratio = KernelDesigner::correctionRatio(wanted[k], reached);
            logRatio[k] = std::isfinite(ratio) && ratio > 0.0 ? std::log(ratio) : 0.0;
        }
        const KernelDesigner::Correction correction = KernelDesigner::correctionKernel(
            logRatio, CorrectionFilter::kLength, static_cast<float>(goal.sampleRate), work);

        // The kernel's response is smooth on so fine a grid, and is read between its bins.
        const std::span<const double> logGain = correction.logMagnitude;
        return goal.worstMiss(c, [logGain](double w) {
            const double at = std::min(w / std::numbers::pi, 1.0) * static_cast<double>(kBins - 1);
            const auto below = std::min(static_cast<std::size_t>(at), kBins - 2);
            const double share = at - static_cast<double>(below);
            return std::exp(logGain[below] + share * (logGain[below + 1] - logGain[below]));
        });
    }

private:
    static constexpr std::size_t kBins = KernelDesigner::kCorrectionPoints / 2 + 1;

    SectionGoal goal;
    std::array<std::pair<double, double>, kBins> cosines;
    std::array<double, kBins> wanted;
};

/// dB, by which a section that Digital+ runs in place of Digital's may miss before its correction. The
/// sections glide and the correction fades, each in its own way, and the correction comes a block or so after
/// the sections; so while they move, their product strays the more, the more there is to correct.
constexpr double kMostLeftToCorrect = 7.5;

/// Where Digital+ follows a shelf: the section that follows a resonant shelf best may still miss narrowly,
/// where the short kernel cannot follow, while the one that maps its poles and zeros may miss only broadly,
/// and be corrected to within hundredths. But the mapped one moves less smoothly. So Digital's section stays
/// wherever Digital+ follows the shelf within 0.25 dB, or 0.8 dB for one narrower than a Q of 8, and
/// otherwise the mapped one runs if it is corrected better and misses by no more than it may.
BiquadCoefficients correctedShelf(const BiquadCoefficients& digital, const BandSettings& band,
                                  const SectionGoal& goal)
{
    constexpr double kNarrowQ = 8.0;
    const double closeEnough = band.q <= kNarrowQ ? 0.25 : 0.8; // dB
    if (goal.worstMiss(digital) <= closeEnough)
        return digital;
    const CorrectedMiss correctedMiss(goal);
    const double digitalMiss = correctedMiss(digital);
    if (digitalMiss <= closeEnough)
        return digital;
    const BiquadCoefficients mapped = withProperPhase(matchedZ(goal.prototype, goal.sampleRate), band);
    const bool mayRun = mapped.isStable() && goal.worstMiss(mapped) <= kMostLeftToCorrect;
    return mayRun && correctedMiss(mapped) < digitalMiss ? mapped : digital;
}

constexpr double kGoodEnough = 0.5; ///< dB, of a whole pass filter.
/// dB, of a pass filter of alike sections, refitted. Their misses are broad, and Digital+ corrects them
/// closely, as it cannot a pair's narrower ones; so they stay unless they miss by more than Digital may.
constexpr double kWorthPairing = 2.0;

/// A pass filter's resonant sections are all alike in the prototype, and so are the misses of one fit of
/// them: they add up. The last is fitted again to the whole band, the others as they are, so that its misses
/// make up for theirs where it can. `miss` is the band's now; returns the band's after.
double refineLast(std::span<BiquadCoefficients> band, double miss, const BandSettings& settings,
                  const SectionGoal& goal)
{
    if (miss <= kGoodEnough)
        return miss;
    const BiquadCoefficients last = band.back();
    band.back() = withProperPhase(MinimaxFitter(goal, band.first(band.size() - 1)).refined(last), settings);
    const double after = band.back().isStable() ? goal.worstMiss(band) : INFINITY;
    if (after < miss)
        return after;
    band.back() = last;
    return miss;
}

/// A band of alike sections this far off, in dB, is refitted only if no pair comes within what Digital may
/// miss by: refitted, such a band still misses by more than the pair.
constexpr double kFarOffAlike = 3.0;

/// Fills `band` with a pair that is fitted as a whole to its share, from the better of `alike` and `start`,
/// with its last section refitted in turn; returns its miss, infinite if the search finds no pair.
double pairedBand(std::span<BiquadCoefficients> band, const BiquadCoefficients& alike,
                  const BiquadCoefficients& start, const BandSettings& settings, const SectionGoal& goal)
{
    const auto pair = MagnitudeMinimax(goal, 2).fitted(std::array{alike, start});
    if (!pair)
        return INFINITY;

    std::array<BiquadCoefficients, kMaxSections> paired{};
    const std::span trial = std::span(paired).first(band.size());
    for (std::size_t i = 0; i < trial.size(); ++i)
        trial[i] = withProperPhase((*pair)[i % 2], settings);
    // An odd count ends on the alike section, or, for a corner above Nyquist, where alike sections are
    // furthest off, on whichever misses least beside the pair: that, one of the pair's, or, if none of those
    // is good enough, one fitted as a whole to its own share.
    const bool odd = trial.size() % 2 != 0;
    const bool aboveNyquist = goal.frequency >= 0.5 * goal.sampleRate;
    const std::array<BiquadCoefficients, 3> lones{alike, trial[0], trial[1]};
    double trialMiss = INFINITY;
    const auto consider = [&](const BiquadCoefficients& lone) {
        if (odd)
            trial.back() = lone;
        if (const double m = goal.worstMiss(trial); m < trialMiss) {
            std::ranges::copy(trial, band.begin());
            trialMiss = m;
        }
    };
    for (const BiquadCoefficients& lone : std::span(lones).first(odd && aboveNyquist ? lones.size() : 1))
        consider(lone);
    if (odd && aboveNyquist && trialMiss > kGoodEnough) {
        if (const auto whole = MagnitudeMinimax(goal, 1).fitted(std::array{alike, start}))
            consider(withProperPhase(whole->front(), settings));
    }
    return std::isfinite(trialMiss) ? refineLast(band, trialMiss, settings, goal) : INFINITY;
}

/// Alike sections add their misses, where two unlike ones can offset each other's. So a band whose alike
/// sections are still far off once refitted, or off at all with a corner above Nyquist, may instead repeat a
/// pair. Keeps whichever misses least.
void pairUp(std::span<BiquadCoefficients> band, const BiquadCoefficients& start, const BandSettings& settings,
            const SectionGoal& goal)
{
    const BiquadCoefficients alike = band.front();
    const double plain = goal.worstMiss(band);
    const bool refitFirst = plain <= kFarOffAlike;
    double miss = refitFirst ? refineLast(band, plain, settings, goal) : plain;
    const bool aboveNyquist = goal.frequency >= 0.5 * goal.sampleRate;
    std::array<BiquadCoefficients, kMaxSections> paired{};
    const std::span pairBand = std::span(paired).first(band.size());
    const double pairMiss = miss > (aboveNyquist ? kGoodEnough : kWorthPairing)
                                ? pairedBand(pairBand, alike, start, settings, goal)
                                : INFINITY;
    if (!refitFirst && !(pairMiss <= kWorthPairing))
        miss = refineLast(band, plain, settings, goal);
    if (pairMiss < miss)
        std::ranges::copy(pairBand, band.begin());
}

/// dB. A shelf that its one section misses by more is tried with two, which stand for it together.
constexpr double kWorthASecondSection = 0.8;
/// dB on the search's grid, which judges a little more kindly than a band's goal.
constexpr double kPairGoodEnough = 0.5;
/// dB, by the goal's measure: a pair that misses by no more is kept without refining the one to compare.
constexpr double kPairSurelyBetter = 0.8;

/// A resonant shelf near Nyquist can lie out of the reach of any one section, by more than a dB. Two, fitted
/// to it as a whole, follow it closely: the first much like the one, which it glides from, and the second
/// shaping the top. Nothing if they miss by as much as `one`.
using SectionPair = std::array<BiquadCoefficients, 2>;

std::optional<SectionPair> sectionPairFor(const BiquadCoefficients& one, const BandSettings& band,
                                          const SectionGoal& goal)
{
    const double miss = goal.worstMiss(one);
    if (miss <= kWorthASecondSection)
        return std::nullopt;
    const auto pair = MagnitudeMinimax(goal, 2, 1).fitted(std::span(&one, 1), kPairGoodEnough);
    if (!pair)
        return std::nullopt;
    // The two share the gain alike, so their zeros can change places. The first takes whichever zeros and
    // poles are most like those of `one`, so that neither glides far to or from it.
    const BiquadCoefficients& a = (*pair)[0];
    const BiquadCoefficients& b = (*pair)[1];
    const auto apart = [&](const BiquadCoefficients& c) {
        return std::hypot(c.b1 / c.b0 - one.b1 / one.b0, c.b2 / c.b0 - one.b2 / one.b0, c.a1 - one.a1) +
               std::abs(c.a2 - one.a2);
    };
    SectionPair sections = {a, b};
    for (const SectionPair& other : {SectionPair{b, a},
                                     SectionPair{BiquadCoefficients{a.b0, a.b1, a.b2, b.a1, b.a2},
                                                 BiquadCoefficients{b.b0, b.b1, b.b2, a.a1, a.a2}},
                                     SectionPair{BiquadCoefficients{b.b0, b.b1, b.b2, a.a1, a.a2},
                                                 BiquadCoefficients{a.b0, a.b1, a.b2, b.a1, b.a2}}}) {
        if (apart(other[0]) < apart(sections[0]))
            sections = other;
    }
    for (BiquadCoefficients& section : sections)
        section = withProperPhase(section, band);
    // And the first takes the gain, so that the second, which glides from the identity, is about as loud
    // throughout, on a log average. Shared, the gain would swell midway as the first glides down to its half.
    constexpr int kLevelPoints = 16;
    double logLevel = 0.0;
    for (int i = 0; i < kLevelPoints; ++i)
        logLevel += std::log(sections[1].gainAt(std::numbers::pi * (i + 0.5) / kLevelPoints));
    const double level = std::exp(logLevel / kLevelPoints);
    if (std::isfinite(level) && level > 0.0) {
        for (double* b : {&sections[1].b0, &sections[1].b1, &sections[1].b2})
            *b /= level;
        for (double* b : {&sections[0].b0, &sections[0].b1, &sections[0].b2})
            *b *= level;
    }
    if (!(goal.worstMiss(sections) < miss))
        return std::nullopt;
    return sections;
}

/// No section can resonate close to Nyquist, so the Q eases off towards 22.05 kHz, whatever the rate, and
/// stays flat above it, where a shift of the frequencies can take a corner at a high rate.
float easedResonance(const BandSettings& band)
{
    constexpr float kFrom = 17000.0f;
    constexpr float kTo = 22050.0f;
    constexpr double kFlatQ = 0.707;
    if (band.frequency <= kFrom)
        return band.q;
    const double left = std::max((kTo - band.frequency) / (kTo - kFrom), 0.0f);
    return static_cast<float>((band.q - kFlatQ) * left * left * left + kFlatQ);
}

} // namespace

void KelvanorCoeffs::update(bool force)
{
    if (!force || !parametersChanged())
        return;
    storeParameters();
    if (fadeOutIfOff())
        return;
    if (getSettings().isPassFilter()) {
        setCoefficients(designPassFilter());
    } else {
        const Design design = designSecondOrderType();
        setCoefficients(design.sections, design.count);
    }
}

/// A higher order repeats the section, as its prototype does. A corner above Nyquist is the fit's target as
/// it stands; only the start is designed below.
KelvanorCoeffs::Design KelvanorCoeffs::designSecondOrderType() const
{
    const BandSettings& band = getSettings();
    const BandSettings below = designableSettings();
    constexpr double kShelfQuietest = 1e-4; // A resonant shelf's dip can reach below -60 dB.
    // Judged only up to 20 kHz, and left freer above than a pass filter, whose sections would stray there
    // together.
    constexpr double kHeardUpTo = 20050.0;
    constexpr double kUnheard = 0.05;
    constexpr int kEdgePoints = 10;
    const double quietest = band.isShelf() ? kShelfQuietest : SectionGoal{}.quietest;
    const auto goalOf = [&](const BandSettings& settings) {
        return SectionGoal{angularPrototype(settings)[0],
                           settings.frequency,
                           getSampleRate(),
                           1,
                           quietest,
                           kHeardUpTo,
                           kUnheard,
                           kEdgePoints};
    };
    const SectionGoal goal = goalOf(band);
    const SectionGoal moved = goalOf(below);
    const int count = sectionCount(band.order);
    // Beyond the gain that the controls reach at the default scale, a pair is not tried, for the time that it
    // would take on top of the one.
    constexpr float kPairedGainMost = 18.0f;
    const bool mayPair = band.isShelf() && count == 1 && std::abs(band.gain) <= kPairedGainMost &&
                         !designsForCorrection() && goal.canBeFitted();
    // A shelf that no one section comes near is followed by two, and then the one is not refined, if the two
    // follow it closely: the search for one's whole magnitude can miss by far more than a refined one. A pair
    // is tried only so, since to refine the one and then fit a pair would take too long; refined, the one
    // misses by no more than that search.
    std::optional<SectionPair> pair;
    const auto followedByTwo = [&](const BiquadCoefficients& one) {
        pair = sectionPairFor(one, band, goal);
        return pair && goal.worstMiss(*pair) <= kPairSurelyBetter;
    };
    const BiquadCoefficients digital =
        refined(secondOrderStart(below, moved), band, goal, moved, kSecondOrderTypeFit,
                mayPair ? followedByTwo : FollowedOtherwise{});
    const bool pairIsBetter = pair && goal.worstMiss(digital) > kWorthASecondSection &&
                              goal.worstMiss(*pair) < goal.worstMiss(digital);
    if (pairIsBetter)
        return {{(*pair)[0], (*pair)[1]}, 2};
    Design design{{}, count};
    design.sections.fill(designsForCorrection() && goal.canBeFitted() ? correctedShelf(digital, band, goal)
                                                                      : digital);
    return design;
}

Sections KelvanorCoeffs::designPassFilter() const
{
    BandSettings band = getSettings();
    band.q = easedResonance(band);
    BandSettings below = band;
    below.frequency = designableSettings().frequency;
    const Prototype prototype = angularPrototype(band);
    const Prototype movedPrototype = angularPrototype(below);

    Sections sections;
    if (band.order > 1) {
        const SectionGoal goal{prototype[0], band.frequency, getSampleRate(), band.order / 2};
        const SectionGoal moved{movedPrototype[0], below.frequency, getSampleRate(), band.order / 2};
        sections.fill(refined(secondOrderStart(below, moved), band, goal, moved, kResonantPassFit));
        if (goal.count > 1 && goal.canBeFitted()) {
            pairUp(std::span(sections).first(goal.count),
                   bilinearTransform(moved.prototype, moved.sampleRate, moved.frequency), band, goal);
        }
    }
    if (band.order % 2 != 0) {
        const int last = sectionCount(band.order) - 1;
        const SectionGoal goal{prototype[last], band.frequency, getSampleRate()};
        const SectionGoal moved{movedPrototype[last], below.frequency, getSampleRate()};
        const BiquadCoefficients start =
            designFirstOrder(band.type == kEQHighPass, moved.frequency, moved.sampleRate);
        sections[last] = refined(start, band, goal, moved, kFirstOrderPassFit);
    }
    return sections;
}

} // namespace kelvanor
