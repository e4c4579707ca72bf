/*
 * Picks a closed-form start for each kind of band and lets the least-squares fitter pull it
 * towards the analogue magnitude. The prototype is built in radians a second, while the starts
 * take the corner in Hz. One fit serves every equal section, and an odd-order pass filter then
 * gets its own first-order fit for the last one.
 */
#include "dsp/PlainFit.h"

#include "dsp/StartDesigns.h"

#include <algorithm>
#include <numbers>

namespace kelvanor {

namespace {

BiquadFitter::Target targetOf(const Prototype& prototype, int order, double sampleRate)
{
    BiquadFitter::Target magnitudes;
    for (int i = 0; i < BiquadFitter::kGridSize; ++i) {
        // Grid points are radians a sample, so this product is in radians a second, as the
        // prototype is.
        const auto hz = static_cast<float>(sampleRate * BiquadFitter::gridFrequency(i));
        magnitudes[i] = analogMagnitude(hz, prototype, order);
    }
    return magnitudes;
}

Prototype angular(BandSettings band)
{
    band.frequency = static_cast<float>(2.0 * std::numbers::pi * band.frequency);
    return analogPrototype(band);
}

} // namespace

BiquadCoefficients leastSquaresFit(const BiquadCoefficients& start, const BiquadFitter::Target& target,
                                   const FitRule& rule, bool neverWorse)
{
    BiquadFitter fitter;
    fitter.setTarget(target);
    fitter.start(start);
    const double startError = fitter.error();
    // With a `noFitBelow` of 0, only an exact start skips the search.
    if (startError <= rule.noFitBelow)
        return start;
    fitter.run(rule.mostSteps);
    const double error = fitter.error();
    // A NaN error fails this comparison, even against a `keptBelow` of infinity, so the start is
    // returned.
    const bool kept =
        error < rule.keptBelow && (!neverWorse || (error < startError && fitter.result().isStable()));
    return kept ? fitter.result() : start;
}

float easedResonance(const BandSettings& band)
{
    constexpr float kFrom = 17000.0f;
    constexpr float kTo = 22050.0f;
    constexpr double kFlatQ = 0.707;
    if (!band.isPassFilter() || band.frequency <= kFrom)
        return band.q;
    // Halfway, at 19525 Hz, `left` is 0.5 and its cube 0.125, so a Q of 8 becomes 0.707 + 7.293 *
    // 0.125, about 1.62. Clamping at 0 keeps the cube from turning negative above `kTo`.
    const double left = std::max((kTo - band.frequency) / (kTo - kFrom), 0.0f);
    return static_cast<float>((band.q - kFlatQ) * left * left * left + kFlatQ);
}

BandSettings followedInDigital(BandSettings band)
{
    band.q = easedResonance(band);
    return band;
}

BandDesign plainFit(const BandSettings& settings, double sampleRate)
{
    const BandSettings band = followedInDigital(settings);
    const Prototype prototype = angular(band);
    const double f = band.frequency;
    const int count = sectionCount(band.order);
    BandDesign design{{}, count};

    if (!band.isPassFilter()) {
        const BiquadCoefficients start =
            band.type == kEQBell ? designPeakingBiquad(band.gain, f, interactionQ(band, band.q), sampleRate)
                                 : analogToDigital(prototype[0], sampleRate, f);
        design.sections.fill(leastSquaresFit(start, targetOf(prototype, 2, sampleRate), kSecondOrderTypeFit));
        return design;
    }
    if (band.order > 1) {
        const BiquadCoefficients start = analogToDigital(prototype[0], sampleRate, f);
        design.sections.fill(leastSquaresFit(start, targetOf(prototype, 2, sampleRate), kResonantPassFit));
    }
    // This must follow the fill above, which has put the second-order fit in the last place too.
    if (band.order % 2 != 0) {
        const Prototype last{prototype[count - 1]};
        const BiquadCoefficients start = designFirstOrder(band.type == kEQHighPass, f, sampleRate);
        design.sections[count - 1] =
            leastSquaresFit(start, targetOf(last, 1, sampleRate), kFirstOrderPassFit);
    }
    return design;
}

} // namespace kelvanor
