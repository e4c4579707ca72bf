#pragma once

#include "dsp/BandMiss.h"
#include "dsp/BiquadFitter.h"

#include <cmath>

namespace kelvanor {

/// How a least-squares fit runs, and which of it and its start it keeps. Errors are the fitter's: sums of
/// squared differences of linear magnitudes over its grid.
struct FitRule {
    int mostSteps;
    double noFitBelow; ///< A start with no more error than this is kept as it is.
    double keptBelow;  ///< A fit that ends with less is kept; otherwise the start.
};

inline constexpr FitRule kSecondOrderTypeFit{50, 1e-18, 1.0};
inline constexpr FitRule kResonantPassFit{100, 0.0, INFINITY};
inline constexpr FitRule kFirstOrderPassFit{10, 0.0, 1.0};

/// `start` fitted to `target` by `rule`. A search that finds nothing still takes its smallest step, which
/// can spoil a good start at a low corner: where `neverWorse`, the start is also kept if the fit ends with
/// more error than it began with, or unstable.
BiquadCoefficients leastSquaresFit(const BiquadCoefficients& start, const BiquadFitter::Target& target,
                                   const FitRule& rule, bool neverWorse = false);

/// The design that every band begins from: its closed-form start (a blend of the matched-Z and bilinear
/// transforms, or for a bell the peaking section with the analogue gain at Nyquist), fitted by least squares
/// on the fitter's grid. A second-order type keeps the fit only if it ends with a squared error below 1, and
/// a first-order section likewise; a pass filter's second-order fit is always kept, and repeated. The
/// designer searches further, but never loads a design that misses by more than this one. [control thread]
BandDesign plainFit(const BandSettings& settings, double sampleRate);

/// A pass filter's resonance eases off towards 0.707 from 17 kHz up, whatever the rate, since no section can
/// resonate close to Nyquist; it stays so above 22.05 kHz, where a shift can take a corner at a high rate.
float easedResonance(const BandSettings& band);

/// The band as Digital follows it: with its resonance eased.
BandSettings followedInDigital(BandSettings band);

} // namespace kelvanor
