#pragma once

#include "dsp/AnalogPrototype.h"
#include "dsp/BiquadCoefficients.h"

// Closed-form sections from which the fit starts. All but the matched-Z one need a corner below Nyquist.

namespace kelvanor {

/// Prewarped to be exact at the corner `f0`. That and `fs` are in Hz, `section` in radians a second.
BiquadCoefficients bilinearTransform(const AnalogSection& section, double fs, double f0);

/// Maps the prototype's poles and zeros through z = e^(s / fs), with its gain at DC. Needs an s^2 in the
/// numerator, but no corner below Nyquist.
BiquadCoefficients matchedZ(const AnalogSection& section, double fs);

/// The blend of that and the matched-Z transform that comes nearest to the analogue gain at Nyquist.
BiquadCoefficients analogToDigital(const AnalogSection& section, double fs, double f0);

/// A bell with the analogue gain at DC, at `f0`, at its lower half-gain point and at Nyquist. A cut is the
/// exact inverse of the boost.
BiquadCoefficients designPeakingBiquad(double gainDb, double f0, double q, double fs);

/// The bilinear band-pass, with its zero at Nyquist drawn inside the unit circle. On the circle it is a kink
/// in the error, where the fit often stalls with the top octave 10 dB short.
BiquadCoefficients designBandPass(const AnalogSection& section, double fs, double f0);

/// The one-pole low-pass that is 3 dB down at `f0`, or the high-pass with the same pole.
BiquadCoefficients designFirstOrder(bool highPass, double f0, double fs);

} // namespace kelvanor
