#pragma once

#include "dsp/BiquadCoefficients.h"

#include <array>

namespace kelvanor {

/// The way between two sections whose corners lie far apart. On the straight line between their coefficients
/// the poles lose their damping, and four such sections in a row ring 40 dB above the signal. Here frequency
/// and Q move by equal ratios, and the gains below, at and above the corner by equal steps. [audio thread]
class Glide {
public:
    /// Whether both are stable, with poles more than an octave apart.
    static bool isNeeded(const BiquadCoefficients& from, const BiquadCoefficients& to);
    /// Whether both are stable, so that a glide can join them.
    static bool isPossible(const BiquadCoefficients& from, const BiquadCoefficients& to);

    Glide(const BiquadCoefficients& from, const BiquadCoefficients& to, int steps);

    /// Has the response of `from` at the first call, and has come to `to` after `steps` more.
    BiquadCoefficients next();

private:
    /// One power of s in the section's bilinear image.
    struct Term {
        double denominator, ratio;
        double gain, gainStep;
    };

    std::array<Term, 3> terms;
    int gainStepsLeft;
    int poleStepsToWait = 0;
};

} // namespace kelvanor
