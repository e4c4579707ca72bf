#pragma once

#include "dsp/BandSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace kelvanor {

/// (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2); the identity unless told otherwise.
struct BiquadCoefficients {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;

    /// From polynomials in z^-1, the denominator's first term not yet 1.
    static BiquadCoefficients normalised(const std::array<double, 3>& b, const std::array<double, 3>& a);

    /// Finite, with both poles inside the unit circle.
    bool isStable() const;

    /// The magnitude at `w` radians a sample.
    double gainAt(double w) const;
    /// The same, at z = e^jw.
    double gainAt(std::complex<double> z) const;

    /// The same magnitude with no zero outside the unit circle. Such sections form a convex set while b0 is
    /// positive, so a ramp between two of them passes no null.
    BiquadCoefficients withMinimumPhase() const;

    bool operator==(const BiquadCoefficients&) const = default;
};

/// Mirrors into the unit circle those roots of 1 + p z^-1 + q z^-2 that lie outside. That only scales its
/// magnitude; returns the gain that makes up for it.
double mirrorRootsInside(double& p, double& q);

/// Where 1 + p z^-1 + q z^-2 is smallest on the unit circle, in radians a sample, if its roots are complex
/// and near it.
inline double rootAngle(double p, double q)
{
    return std::atan2(std::sqrt(std::max(4.0 * q - p * p, 0.0)), -p);
}

/// A band's sections, of which it uses the first `sectionCount(order)`.
using Sections = std::array<BiquadCoefficients, kMaxSections>;

} // namespace kelvanor
