#pragma once

#include "dsp/BandMiss.h"

namespace kelvanor {

/// The design that every band begins from: its closed-form start (a blend of the matched-Z and bilinear
/// transforms, or for a bell the peaking section with the analogue gain at Nyquist), fitted by least squares
/// on the fitter's grid. A second-order type keeps the fit only if it ends with a squared error below 1, and
/// a first-order section likewise; a pass filter's second-order fit is always kept, and repeated. The
/// designer searches further, but never loads a design that misses by more than this one. [control thread]
BandDesign plainFit(const BandSettings& band, double sampleRate);

/// A pass filter's resonance eases off towards 0.707 from 17 kHz up, whatever the rate, since no section can
/// resonate close to Nyquist; it stays so above 22.05 kHz, where a shift can take a corner at a high rate.
float easedResonance(const BandSettings& band);

/// The band as Digital follows it: with its resonance eased.
BandSettings followedInDigital(BandSettings band);

} // namespace kelvanor
