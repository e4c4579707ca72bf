#pragma once

#include "dsp/BandSettings.h"

#include <algorithm>
#include <array>
#include <complex>

namespace kelvanor {

/// (num2 s^2 + num1 s + num0) / (den2 s^2 + den1 s + den0)
struct AnalogSection {
    double num2 = 0.0;
    double num1 = 0.0;
    double num0 = 0.0;
    double den2 = 0.0;
    double den1 = 0.0;
    double den0 = 0.0;

    /// The same response without a factor s common to both sides, which would make it 0 / 0 at DC.
    AnalogSection reduced() const;
    /// The gain at DC, or as s grows without bound: 0 or infinite where one side's power rules there.
    double endGain(bool farAbove) const;
    /// The larger of the two; a band-pass's is 0.
    double passLevel() const { return std::max(endGain(false), endGain(true)); }

    bool operator==(const AnalogSection&) const = default;

    // At s = j f. The square is rounded as a prototype's corner is, so that the two can cancel exactly.
    std::complex<double> numeratorAt(float f) const { return {num0 - f * f * num2, f * num1}; }
    std::complex<double> denominatorAt(float f) const { return {den0 - f * f * den2, f * den1}; }
};

/// The analogue filter that a band stands for, in the first `sectionCount(order)` sections. Every process
/// mode approximates it, and the graph draws it.
using Prototype = std::array<AnalogSection, kMaxSections>;

/// The result's s has the unit of `band.frequency`, be that Hz or radians a second.
Prototype analogPrototype(const BandSettings& band);

/// The magnitude of a ratio, from the squared magnitudes of its sides: 1 for 0 / 0, and 0 at a pole.
float magnitudeOfRatio(double numeratorSquared, double denominatorSquared);

/// |H(j f)|
float analogMagnitude(float f, const Prototype& sections, int order);

/// arg H(j f) in radians, summed over the sections and so not wrapped.
float analogPhase(float f, const Prototype& sections, int order);

/// The Q of a bell or band-pass after the gain/Q interaction, for a = 10^(gain / 40) and
/// m = 10^(-musicality / 20).
double interactionQ(double a, double q, double m);

/// The same, for `band`'s gain and musicality.
double interactionQ(const BandSettings& band, double q);

} // namespace kelvanor
