#include "dsp/PlainFit.h"

#include "dsp/BiquadFitter.h"
#include "dsp/StartDesigns.h"

#include <algorithm>
#include <numbers>

namespace kelvanor {

namespace {

/// Of the fitter's error, the sum of squared differences of linear magnitudes over its grid.
struct FitRule {
    int mostSteps;
    double noFitBelow; ///< A start with no more error than this is kept as it is.
    double keptBelow;  ///< A fit that ends with less is kept; otherwise the start.
};

constexpr FitRule kSecondOrderType{50, 1e-18, 1.0};
constexpr FitRule kResonantPass{100, 0.0, INFINITY};
constexpr FitRule kFirstOrderPass{10, 0.0, 1.0};

BiquadCoefficients fittedTo(const BiquadCoefficients& start, const Prototype& target, int order,
                            double sampleRate, const FitRule& rule)
{
    BiquadFitter::Target magnitudes;
    for (int i = 0; i < BiquadFitter::kGridSize; ++i) {
        const auto hz = static_cast<float>(sampleRate * BiquadFitter::gridFrequency(i));
        magnitudes[i] = analogMagnitude(hz, target, order);
    }
    BiquadFitter fitter;
    fitter.setTarget(magnitudes);
    fitter.start(start);
    if (fitter.error() <= rule.noFitBelow)
        return start;
    fitter.run(rule.mostSteps);
    return fitter.error() < rule.keptBelow ? fitter.result() : start;
}

Prototype angular(BandSettings band)
{
    band.frequency = static_cast<float>(2.0 * std::numbers::pi * band.frequency);
    return analogPrototype(band);
}

} // namespace

float easedResonance(const BandSettings& band)
{
    constexpr float kFrom = 17000.0f;
    constexpr float kTo = 22050.0f;
    constexpr double kFlatQ = 0.707;
    if (!band.isPassFilter() || band.frequency <= kFrom)
        return band.q;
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
        design.sections.fill(fittedTo(start, prototype, 2, sampleRate, kSecondOrderType));
        return design;
    }
    if (band.order > 1) {
        const BiquadCoefficients start = analogToDigital(prototype[0], sampleRate, f);
        design.sections.fill(fittedTo(start, prototype, 2, sampleRate, kResonantPass));
    }
    if (band.order % 2 != 0) {
        const Prototype last{prototype[count - 1]};
        const BiquadCoefficients start = designFirstOrder(band.type == kEQHighPass, f, sampleRate);
        design.sections[count - 1] = fittedTo(start, last, 1, sampleRate, kFirstOrderPass);
    }
    return design;
}

} // namespace kelvanor
