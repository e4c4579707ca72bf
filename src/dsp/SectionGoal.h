#pragma once

#include "dsp/AnalogPrototype.h"
#include "dsp/BiquadFitter.h"

#include <numbers>

namespace kelvanor {

/// What one digital section should be. Every `w` is in radians a sample.
struct SectionGoal {
    AnalogSection prototype; ///< In radians a second.
    double frequency;        ///< Hz
    double sampleRate;
    int count = 1; ///< How many such sections the band runs. Their errors add up.

    /// The fit sees nothing below its first grid point, so it would move such a corner freely.
    bool canBeFitted() const { return frequency >= BiquadFitter::lowestFrequency(sampleRate); }

    double corner() const { return 2.0 * std::numbers::pi * frequency / sampleRate; }
    float magnitudeAt(double w) const;
    BiquadFitter::Target target() const;

    /// They make the fit's error one in dB, and have it care less for what cannot be heard.
    BiquadFitter::Target listeningWeights() const;

    /// By how many dB a band of such sections is off at worst, judged in the same way.
    double worstMiss(const BiquadCoefficients& section) const;
};

} // namespace kelvanor
