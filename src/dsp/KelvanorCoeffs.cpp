#include "dsp/KelvanorCoeffs.h"

#include "dsp/BiquadFitter.h"
#include "dsp/StartDesigns.h"

#include <algorithm>
#include <limits>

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

/// What one section should be: `prototype` is in radians a second, the rest in Hz.
struct Goal {
    AnalogSection prototype;
    double frequency;
    double sampleRate;
};

BiquadCoefficients secondOrderStart(const BandSettings& band, const Goal& goal)
{
    if (band.type == kEQBell)
        return designPeakingBiquad(band.gain, goal.frequency, interactionQ(band, band.q), goal.sampleRate);
    if (band.type == kEQBandPass)
        return designBandPass(goal.prototype, goal.sampleRate, goal.frequency);
    return analogToDigital(goal.prototype, goal.sampleRate, goal.frequency);
}

BiquadCoefficients fitted(const BiquadCoefficients& start, const Goal& goal, const FitLimits& limits)
{
    // The fit sees nothing below its first grid point, so it would move such a corner freely.
    if (goal.frequency < BiquadFitter::lowestFrequency(goal.sampleRate))
        return start;

    const Prototype alone{goal.prototype};
    BiquadFitter::Target target;
    for (int i = 0; i < BiquadFitter::kGridSize; ++i)
        target[i] =
            analogMagnitude(static_cast<float>(goal.sampleRate * BiquadFitter::gridFrequency(i)), alone, 2);

    BiquadFitter fitter;
    fitter.setTarget(target);
    fitter.start(start);
    const double startError = fitter.error();
    if (startError <= limits.goodEnough)
        return start;

    int steps = 0;
    while (steps < limits.mostSteps && fitter.iterate())
        ++steps;

    // A search that finds nothing still takes its smallest step, which can spoil a good start at a low
    // corner.
    return fitter.error() < std::min(startError, limits.tooBad) ? fitter.result() : start;
}

/// The first that is stable of the fit, its start and the identity.
BiquadCoefficients refined(const BiquadCoefficients& start, const Goal& goal, const FitLimits& limits)
{
    for (const BiquadCoefficients& section : {fitted(start, goal, limits), start}) {
        if (section.isStable())
            return section;
    }
    return {};
}

/// No section can resonate close to Nyquist, so the Q eases off towards 22.05 kHz, whatever the rate.
float easedResonance(const BandSettings& band)
{
    constexpr float kFrom = 17000.0f;
    constexpr float kTo = 22050.0f;
    constexpr double kFlatQ = 0.707;
    if (band.frequency <= kFrom)
        return band.q;
    const double left = (kTo - band.frequency) / (kTo - kFrom);
    return static_cast<float>((band.q - kFlatQ) * left * left * left + kFlatQ);
}

} // namespace

void KelvanorCoeffs::update(bool force)
{
    if (!force || !parametersChanged())
        return;
    storeParameters();
    if (!fadeOutIfOff())
        setCoefficients(getSettings().isPassFilter() ? designPassFilter() : designSecondOrderType());
}

/// A higher order repeats the section, as its prototype does.
Sections KelvanorCoeffs::designSecondOrderType() const
{
    const BandSettings band = designableSettings();
    const Goal goal{angularPrototype(band)[0], band.frequency, getSampleRate()};
    Sections sections;
    sections.fill(refined(secondOrderStart(band, goal), goal, kSecondOrderTypeFit));
    return sections;
}

Sections KelvanorCoeffs::designPassFilter() const
{
    BandSettings band = designableSettings();
    band.q = easedResonance(getSettings());
    const Prototype prototype = angularPrototype(band);

    Sections sections;
    if (band.order > 1) {
        const Goal goal{prototype[0], band.frequency, getSampleRate()};
        sections.fill(refined(secondOrderStart(band, goal), goal, kResonantPassFit));
    }
    if (band.order % 2 != 0) {
        const int last = sectionCount(band.order) - 1;
        const Goal goal{prototype[last], band.frequency, getSampleRate()};
        const BiquadCoefficients start =
            designFirstOrder(band.type == kEQHighPass, goal.frequency, goal.sampleRate);
        sections[last] = refined(start, goal, kFirstOrderPassFit);
    }
    return sections;
}

} // namespace kelvanor
