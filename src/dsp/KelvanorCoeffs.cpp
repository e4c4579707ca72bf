#include "dsp/KelvanorCoeffs.h"

#include "dsp/BiquadFitter.h"
#include "dsp/CorrectionFilter.h"
#include "dsp/KernelDesigner.h"
#include "dsp/MagnitudeMinimax.h"
#include "dsp/MinimaxFitter.h"
#include "dsp/PlainFit.h"
#include "dsp/SectionGoal.h"
#include "dsp/StartDesigns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <utility>

namespace kelvanor {

namespace {

/// Of a notch's refit with its zeros held, at most.
constexpr int kRefitSteps = 100;
/// Of the starts that the refinement's own measure ranks first, so many are refined: nearly always as good
/// as all, at a fraction of the time.
constexpr int kRefinedCandidates = 2;

BiquadCoefficients secondOrderStart(const BandSettings& band, const SectionGoal& goal)
{
    if (band.type == kEQBell)
        return designPeakingBiquad(band.gain, goal.frequency, interactionQ(band, band.q), goal.sampleRate);
    if (band.type == kEQBandPass)
        return designBandPass(goal.prototype, goal.sampleRate, goal.frequency);
    return analogToDigital(goal.prototype, goal.sampleRate, goal.frequency);
}

/// The worst miss, in dB, with which a fit stands. What Digital+ is to correct must be broad or small, since
/// its kernel cannot follow narrow detail.
double toleranceOf(const BandSettings& band)
{
    if (band.isPassFilter() && band.order % 2 != 0)
        return 0.45; // Two fits, whose misses add up.

    // A bell cut or boosted beyond what the controls reach at the default scale is narrow at its tip,
    // whatever its Q.
    constexpr double kNarrowQ = 1.5;
    constexpr float kDeepGain = 18.0f;
    const bool narrowBell =
        band.type == kEQBell && (interactionQ(band, band.q) > kNarrowQ || std::abs(band.gain) > kDeepGain);
    const bool narrow = narrowBell || ((band.type == kEQNotch || band.isShelf()) && band.q > kNarrowQ);
    return narrow ? 0.3 : 0.7;
}

/// How far a band of such sections misses, in dB: the one measure where the band is one section, and the
/// search's own for a pass filter's alike sections, which are judged whole once its last is designed.
struct SectionJudge {
    std::function<double(const BiquadCoefficients&)> miss;
    /// Below which the one measure counts every level of a shelf, bell or all-pass alike, which a search may
    /// then leave alone; 0 where none may.
    double floor = 0.0;

    /// Infinite for one that is not stable.
    double operator()(const BiquadCoefficients& section) const
    {
        return section.isStable() ? miss(section) : INFINITY;
    }
};

/// Near Nyquist a fit can stall, fill in a notch, or give up audible accuracy for the last kilohertz. One
/// that is too far off is tried again by the ear's measure, from one start after another.
BiquadCoefficients refittedIfOff(BiquadCoefficients best, const BiquadCoefficients& start,
                                 const BandSettings& band, const SectionGoal& goal,
                                 const SectionJudge& judged)
{
    double leastMiss = judged(best);
    const auto consider = [&](const BiquadCoefficients& section) {
        const double miss = judged(section);
        if (section.isStable() && (miss < leastMiss || !best.isStable())) {
            best = section;
            leastMiss = miss;
        }
    };

    // The fit from the start is always tried: it holds the zeros on the unit circle, where a notch's depth
    // is, and a fit that is close enough by the judge may still be shallow.
    bool first = true;
    for (const BiquadCoefficients& from :
         {start, best, bilinearTransform(goal.prototype, goal.sampleRate, goal.frequency)}) {
        if (!std::exchange(first, false) && leastMiss <= toleranceOf(band))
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

/// Refines each of the fit's result, its start and the closed forms that map the prototype, and keeps
/// whichever `judged` rates best of all of them, refined or not. Which to refine is for the refinement's own
/// measure to say: it ranks highest the starts from which it goes furthest.
///
/// Where even the search for the whole magnitude misses by more than `kHopelessForOne`, `followedOtherwise`,
/// if any, is offered the best so far; if it can follow the band otherwise, that is not refined.
BiquadCoefficients bestRefinement(const BiquadCoefficients& fit, const BiquadCoefficients& start,
                                  const BandSettings& band, const SectionGoal& goal, const SectionGoal& moved,
                                  const SectionJudge& judged, const FollowedOtherwise& followedOtherwise)
{
    if (judged(fit) <= toleranceOf(band))
        return fit;
    BiquadCoefficients best = fit;
    double leastMiss = judged(fit);
    const auto consider = [&](const BiquadCoefficients& section) {
        if (const double miss = judged(section); miss < leastMiss) {
            best = section;
            leastMiss = miss;
        }
    };
    std::array candidates{fit, start, bilinearTransform(moved.prototype, moved.sampleRate, moved.frequency),
                          BiquadCoefficients{NAN}, BiquadCoefficients{NAN}};
    if (goal.prototype.num2 != 0.0)
        candidates[3] = matchedZ(goal.prototype, goal.sampleRate);
    for (const BiquadCoefficients& candidate : candidates)
        consider(candidate);
    // A closed form can need no refining: a shelf far below Nyquist at a high rate maps closely.
    constexpr double kClosedFormEnough = 0.05; // dB
    if (leastMiss <= kClosedFormEnough)
        return best;

    const MinimaxFitter minimax(goal);
    std::array<std::pair<double, int>, candidates.size()> order;
    const auto rank = [&] {
        for (int i = 0; i < std::ssize(candidates); ++i)
            order[i] = {candidates[i].isStable() ? minimax.worstMiss(candidates[i]) : INFINITY, i};
        std::ranges::sort(order);
    };
    rank();
    if (!std::isfinite(order[0].first))
        return best;
    // The search for the whole magnitude starts from the first of them, and joins them. Where no candidate
    // so far comes within `kHopelessForOne`, it searches once more, free to leave a resonance at Nyquist, and
    // following the band down only to 20 dB below the judge's floor: so that misses just above that floor
    // show, but a dip 120 dB below a resonant shelf's peak, which no linear program in doubles resolves, is
    // not followed.
    if (goal.count == 1) {
        constexpr double kBelowJudgedFloor = 0.1;
        SectionGoal freer = goal;
        freer.leastFloor = kBelowJudgedFloor * judged.floor;
        for (const MagnitudeMinimax::Above above :
             {MagnitudeMinimax::Above::kFollowed, MagnitudeMinimax::Above::kHeldToHeard}) {
            const bool followed = above == MagnitudeMinimax::Above::kFollowed;
            if (!followed && (leastMiss <= kHopelessForOne || !(judged.floor > 0.0)))
                break;
            const MagnitudeMinimax search(followed ? goal : freer, 1, 0, above);
            // Where it would be no freer, it would find the same.
            if (!followed && !search.heldBelowTarget() && !(freer.floor() > goal.floor()))
                break;
            const auto whole = search.fitted(std::span(&candidates[order[0].second], 1));
            if (whole && !(judged(candidates.back()) <= judged(whole->front()))) {
                candidates.back() = whole->front();
                consider(candidates.back());
                rank();
            }
        }
        if (followedOtherwise && leastMiss > kHopelessForOne &&
            followedOtherwise(withProperPhase(best, band)))
            return best;
    }
    // Only the first two are refined, which is nearly always as good as all. A band of several sections
    // refines one, and then its last section again, beside the others.
    const int refinedCount = goal.count > 1 ? 1 : kRefinedCandidates;
    for (int i = 0; i < refinedCount && std::isfinite(order[i].first); ++i)
        consider(minimax.refined(candidates[order[i].second], order[i].second == std::ssize(candidates) - 1));
    return best;
}

/// The identity if nothing stable comes of it. `moved` is `goal` with the corner below Nyquist, from which
/// the closed forms start.
BiquadCoefficients refined(const BiquadCoefficients& start, const BandSettings& band, const SectionGoal& goal,
                           const SectionGoal& moved, const FitRule& rule, const SectionJudge& judged,
                           const FollowedOtherwise& followedOtherwise = {})
{
    BiquadCoefficients section = start;
    if (goal.canBeFitted()) {
        const BiquadCoefficients fit = leastSquaresFit(start, goal.target(), rule, true);
        section = band.type == kEQNotch
                      ? refittedIfOff(fit, start, band, goal, judged)
                      : bestRefinement(fit, start, band, goal, moved, judged, followedOtherwise);
        section = withProperPhase(section, band);
    }
    return section.isStable() ? section : BiquadCoefficients{};
}

/// Judges a band of one section by the one measure once the correction that the bank would design for that
/// band alone follows it: none, where the bank would keep none.
class CorrectedMiss {
public:
    /// `prototype` with s in Hz, as the correction follows it.
    CorrectedMiss(const BandMiss& judge, const BandSettings& band, const Prototype& prototype)
        : judge(judge), prototype(prototype), order(band.order)
    {
        const auto rate = static_cast<float>(judge.sampleRate());
        floor = KernelDesigner::floorOf(band, prototype, rate);
        for (std::size_t k = 0; k < kBins; ++k) {
            const float hz = KernelDesigner::correctionFrequency(k, rate);
            const double w = 2.0 * std::numbers::pi * hz / judge.sampleRate();
            cosines[k] = {std::cos(w), std::cos(2.0 * w)};
            wanted[k] = analogMagnitude(hz, prototype, band.order);
        }
    }

    double operator()(const BiquadCoefficients& c) const
    {
        thread_local KernelDesigner::CorrectionWork work;
        thread_local KernelDesigner::BandCorrection correction;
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
            correction.set(k, wanted[k], reached, floor);
        }
        const auto rate = static_cast<float>(judge.sampleRate());
        thread_local KernelDesigner::Spots spots;
        spots.reset(rate);
        spots.addRootsOf(std::span(&c, 1), rate);
        for (std::size_t j = 0; j < spots.count; ++j) {
            const double hz = spots.hz[j];
            correction.setSpot(j, analogMagnitude(static_cast<float>(hz), prototype, order),
                               c.gainAt(2.0 * std::numbers::pi * hz / rate));
        }
        thread_local KernelDesigner::JudgedBins judged;
        judged.clear();
        judged.add(correction.judged, std::log(floor));
        const KernelDesigner::Correction kernel = KernelDesigner::correctionKernel(
            correction.target, judged, spots, CorrectionFilter::kLength, rate, work);

        // The kernel's response is read between its bins, as it mostly runs smoothly there. One that dips
        // between them is refused by the bank, which then runs the section uncorrected; it is cheaper to
        // leave that to the bank than to judge every candidate so finely.
        const std::span<const double> logGain = kernel.logMagnitude;
        return judge(std::span(&c, 1), [logGain](double w) {
            const double at = std::min(w / std::numbers::pi, 1.0) * static_cast<double>(kBins - 1);
            const auto below = std::min(static_cast<std::size_t>(at), kBins - 2);
            const double share = at - static_cast<double>(below);
            return std::exp(logGain[below] + share * (logGain[below + 1] - logGain[below]));
        });
    }

private:
    static constexpr std::size_t kBins = KernelDesigner::kBins;

    const BandMiss& judge;
    Prototype prototype;
    int order;
    double floor = 0.0;
    std::array<std::pair<double, double>, kBins> cosines;
    std::array<double, kBins> wanted;
};

/// dB, by which a section that Digital+ runs in place of Digital's may miss before its correction. The
/// sections glide and the correction fades, each in its own way, and the correction comes a block or so after
/// the sections; so while they move, their product strays the more, the more there is to correct.
constexpr double kMostLeftToCorrect = 7.5;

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
/// pair, which is returned beside the alike ones, refitted in `band`.
std::optional<Sections> pairUp(std::span<BiquadCoefficients> band, const BiquadCoefficients& start,
                               const BandSettings& settings, const SectionGoal& goal)
{
    const BiquadCoefficients alike = band.front();
    const double plain = goal.worstMiss(band);
    const bool refitFirst = plain <= kFarOffAlike;
    const double miss = refitFirst ? refineLast(band, plain, settings, goal) : plain;
    const bool aboveNyquist = goal.frequency >= 0.5 * goal.sampleRate;
    Sections paired{};
    const double pairMiss =
        miss > (aboveNyquist ? kGoodEnough : kWorthPairing)
            ? pairedBand(std::span(paired).first(band.size()), alike, start, settings, goal)
            : INFINITY;
    if (!refitFirst && !(pairMiss <= kWorthPairing))
        refineLast(band, plain, settings, goal);
    return std::isfinite(pairMiss) ? std::optional(paired) : std::nullopt;
}

/// dB. A shelf that its one section misses by more is tried with two, which stand for it together.
constexpr double kWorthASecondSection = 0.8;
/// dB on the search's grid: a round that comes so close ends the search for a pair.
constexpr double kPairGoodEnough = 0.5;
/// dB: a pair that misses by no more is taken without refining the one to compare.
constexpr double kPairSurelyBetter = 0.8;

/// What one section of a bell, notch, shelf, band-pass or all-pass `band` should be, where it follows
/// `prototype` with its corner at `frequency`: the band's own, or with its corner moved below Nyquist.
SectionGoal secondOrderGoal(const BandSettings& band, const AnalogSection& prototype, double frequency,
                            double sampleRate)
{
    // Judged only up to 20 kHz, and left freer above than a pass filter, whose sections would stray there
    // together.
    constexpr double kHeardUpTo = 20050.0;
    constexpr double kUnheard = 0.05;
    constexpr int kEdgePoints = 10;
    // A resonant shelf's dip can reach below -60 dB, and a bell's cut to -36 dB.
    constexpr double kEverywhereQuietest = 1e-4;
    const double quietest =
        JudgedRange::followedEverywhere(band) ? kEverywhereQuietest : SectionGoal{}.quietest;
    return SectionGoal{prototype, frequency, sampleRate, 1, quietest, kHeardUpTo, kUnheard, kEdgePoints};
}

/// A resonant shelf near Nyquist can lie out of the reach of any one section, by more than a dB. Two, fitted
/// to it as a whole, follow it closely: the first much like the one, which it glides from, and the second
/// shaping the top.
using SectionPair = std::array<BiquadCoefficients, 2>;

std::optional<SectionPair> sectionPairFor(const BiquadCoefficients& one, const BandSettings& band,
                                          const SectionGoal& goal, const BandMiss& judge)
{
    if (judge(std::span(&one, 1)) <= kWorthASecondSection)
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
    return sections;
}

BandDesign repeated(const BiquadCoefficients& section, int count)
{
    BandDesign design{{}, count};
    design.sections.fill(section);
    return design;
}

/// Keeps whichever finite and stable design offered to it misses least by `judge`; the first of equals.
class Contest {
public:
    using Judge = std::function<double(const BandDesign&)>;

    explicit Contest(Judge judge) : judge(std::move(judge)) {}

    void offer(const BandDesign& design)
    {
        const std::span sections = std::span(design.sections).first(design.count);
        if (!std::ranges::all_of(sections, [](const BiquadCoefficients& c) { return c.isStable(); }))
            return;
        if (const double m = judge(design); m < leastMiss) {
            best = design;
            leastMiss = m;
        }
    }

    /// The identity if nothing finite and stable was offered.
    const BandDesign& winner() const { return best; }
    double miss() const { return leastMiss; }

private:
    Judge judge;
    BandDesign best;
    double leastMiss = INFINITY;
};

} // namespace

void KelvanorCoeffs::update(bool force)
{
    if (!force || !parametersChanged())
        return;
    storeParameters();
    if (fadeOutIfOff())
        return;
    const BandDesign design = bestDesign();
    setCoefficients(design.sections, design.count);
}

BandDesign KelvanorCoeffs::bestDesign() const
{
    const BandSettings& band = getSettings();
    const BandMiss miss(followedInDigital(band), getSampleRate());
    // No band misses by more than the plain fit of its closed-form start.
    BandDesign plain = plainFit(band, getSampleRate());
    for (BiquadCoefficients& section : std::span(plain.sections).first(plain.count))
        section = withProperPhase(section, band);

    const std::vector<BandDesign> searched =
        band.isPassFilter() ? searchedPassFilter() : searchedSecondOrderType(miss);
    Contest contest([&](const BandDesign& design) { return miss(design); });
    for (const BandDesign& design : searched)
        contest.offer(design);
    contest.offer(plain);
    if (designsForCorrection())
        return correctedShelf(contest.winner(), searched, plain, miss);
    return contest.winner();
}

/// A higher order repeats the section, as its prototype does. A corner above Nyquist is the fit's target as
/// it stands; only the start is designed below. The one section comes first; a shelf that no one section
/// can follow adds a pair, but in Digital+ only if its correction cannot make up for the one's misses.
std::vector<BandDesign> KelvanorCoeffs::searchedSecondOrderType(const BandMiss& miss) const
{
    const BandSettings& band = getSettings();
    const BandSettings below = designableSettings();
    const auto goalOf = [&](const BandSettings& settings) {
        return secondOrderGoal(band, angularPrototype(settings)[0], settings.frequency, getSampleRate());
    };
    const SectionGoal goal = goalOf(band);
    const SectionGoal moved = goalOf(below);
    const int count = sectionCount(band.order);
    const SectionJudge judged{
        [&](const BiquadCoefficients& section) { return miss(repeated(section, count)); },
        JudgedRange::followedEverywhere(band) ? miss.floor() : 0.0};
    // Digital+ tries a pair only if its correction leaves the one too far off.
    const bool mayPair = band.isShelf() && count == 1 && !designsForCorrection() && goal.canBeFitted();
    // A shelf that no one section comes near is followed by two, and then the one is not refined, if the two
    // follow it closely: the search for one's whole magnitude can miss by far more than a refined one. A pair
    // is tried only so, since to refine the one and then fit a pair would take too long; refined, the one
    // misses by no more than that search.
    std::optional<SectionPair> pair;
    const auto followedByTwo = [&](const BiquadCoefficients& one) {
        pair = sectionPairFor(one, band, goal, miss);
        return pair && miss(*pair) <= kPairSurelyBetter;
    };
    const BiquadCoefficients digital =
        refined(secondOrderStart(below, moved), band, goal, moved, kSecondOrderTypeFit, judged,
                mayPair ? followedByTwo : FollowedOtherwise{});
    std::vector<BandDesign> designs{repeated(digital, count)};
    if (pair)
        designs.push_back({{(*pair)[0], (*pair)[1]}, 2});
    return designs;
}

/// In Digital+, a shelf is judged as its correction leaves it. The section that maps its poles and zeros may
/// miss only broadly, and be corrected to within hundredths, where the one that follows it best misses
/// narrowly. But any other design than Digital's moves less smoothly, so Digital's, `digital`, stays wherever
/// Digital+ follows the shelf within 0.25 dB, or 0.8 dB for one narrower than a Q of 8; and the others, the
/// searches' own, the mapped section and the plain fit, take part only if they miss by no more than
/// `kMostLeftToCorrect` before their correction. Where none of them is corrected to within
/// `kWorthASecondSection`, a pair fitted from the best is tried too.
BandDesign KelvanorCoeffs::correctedShelf(const BandDesign& digital, const std::vector<BandDesign>& searched,
                                          const BandDesign& plain, const BandMiss& miss) const
{
    const BandSettings& band = getSettings();
    constexpr double kNarrowQ = 8.0;
    const double closeEnough = band.q <= kNarrowQ ? 0.25 : 0.8; // dB
    // The fit sees nothing below its first grid point, and neither does the correction's judge.
    if (band.frequency < BiquadFitter::lowestFrequency(getSampleRate()) || miss(digital) <= closeEnough)
        return digital;
    const CorrectedMiss corrected(miss, band, getPrototype());
    // A pair is judged as it plays uncorrected, which its correction can only bring closer.
    const auto correctedMiss = [&](const BandDesign& design) {
        return design.count == 1 ? corrected(design.sections[0]) : miss(design);
    };
    if (correctedMiss(digital) <= closeEnough)
        return digital;

    Contest contest(correctedMiss);
    contest.offer(digital);
    const BandDesign mapped{{withProperPhase(matchedZ(angularPrototype(band)[0], getSampleRate()), band)}, 1};
    std::vector<BandDesign> others = searched;
    others.push_back(mapped);
    others.push_back(plain);
    for (const BandDesign& other : others) {
        if (miss(other) <= kMostLeftToCorrect)
            contest.offer(other);
    }
    // A shelf that one section cannot follow even so is tried with two, fitted from the best of one.
    if (contest.miss() > kWorthASecondSection && contest.winner().count == 1) {
        const SectionGoal goal =
            secondOrderGoal(band, angularPrototype(band)[0], band.frequency, getSampleRate());
        if (const auto pair = sectionPairFor(contest.winner().sections[0], band, goal, miss))
            contest.offer({{(*pair)[0], (*pair)[1]}, 2});
    }
    return contest.winner();
}

/// The alike sections are searched by their own goal, which also keeps them from straying far above what is
/// heard, where several would stray together. The band that comes of it, and of a pair if one is tried, is
/// judged whole, with its first-order section.
std::vector<BandDesign> KelvanorCoeffs::searchedPassFilter() const
{
    const BandSettings band = followedInDigital(getSettings());
    BandSettings below = band;
    below.frequency = designableSettings().frequency;
    const Prototype prototype = angularPrototype(band);
    const Prototype movedPrototype = angularPrototype(below);
    const int count = sectionCount(band.order);

    std::vector<BandDesign> designs{{{}, count}};
    if (band.order > 1) {
        const SectionGoal goal{prototype[0], band.frequency, getSampleRate(), band.order / 2};
        const SectionGoal moved{movedPrototype[0], below.frequency, getSampleRate(), band.order / 2};
        const SectionJudge judged{
            [&goal](const BiquadCoefficients& section) { return goal.worstMiss(section); }};
        Sections& alike = designs.front().sections;
        alike.fill(refined(secondOrderStart(below, moved), band, goal, moved, kResonantPassFit, judged));
        if (goal.count > 1 && goal.canBeFitted()) {
            if (const auto paired =
                    pairUp(std::span(alike).first(goal.count),
                           bilinearTransform(moved.prototype, moved.sampleRate, moved.frequency), band, goal))
                designs.push_back({*paired, count});
        }
    }
    if (band.order % 2 != 0) {
        const int last = count - 1;
        const SectionGoal goal{prototype[last], band.frequency, getSampleRate()};
        const SectionGoal moved{movedPrototype[last], below.frequency, getSampleRate()};
        const SectionJudge judged{
            [&goal](const BiquadCoefficients& section) { return goal.worstMiss(section); }};
        const BiquadCoefficients start =
            designFirstOrder(band.type == kEQHighPass, moved.frequency, moved.sampleRate);
        const BiquadCoefficients lone = refined(start, band, goal, moved, kFirstOrderPassFit, judged);
        for (BandDesign& design : designs)
            design.sections[last] = lone;
    }
    return designs;
}

} // namespace kelvanor
