/*
 * Works on second-order sections in closed form: normalising them, testing their stability,
 * evaluating their magnitude, and mirroring the numerator's roots once b0 is divided out.
 */
#include "dsp/BiquadCoefficients.h"

#include <cmath>
#include <complex>

namespace kelvanor {

BiquadCoefficients BiquadCoefficients::normalised(const std::array<double, 3>& b,
                                                  const std::array<double, 3>& a)
{
    return {b[0] / a[0], b[1] / a[0], b[2] / a[0], a[1] / a[0], a[2] / a[0]};
}

bool BiquadCoefficients::isStable() const
{
    // A NaN in a1 or a2 fails the comparisons, so only the numerator needs an explicit check.
    return std::isfinite(b0 + b1 + b2) && a2 < 1.0 && std::abs(a1) < 1.0 + a2;
}

double BiquadCoefficients::gainAt(double w) const
{
    return gainAt(std::polar(1.0, w));
}

double BiquadCoefficients::gainAt(std::complex<double> z) const
{
    return std::sqrt(std::norm((b0 * z + b1) * z + b2) / std::norm((z + a1) * z + a2));
}

BiquadCoefficients BiquadCoefficients::withMinimumPhase() const
{
    double p = b1 / b0;
    double q = b2 / b0;
    const double gain = b0 * mirrorRootsInside(p, q);
    // When no root was mirrored, the section comes back exactly, without rounding from the
    // division by b0.
    return gain == b0 ? *this : BiquadCoefficients{gain, gain * p, gain * q, a1, a2};
}

double mirrorRootsInside(double& p, double& q)
{
    double gain = 1.0;
    const auto inside = [&gain](double root) {
        if (std::abs(root) <= 1.0)
            return root;
        gain *= std::abs(root);
        return 1.0 / root;
    };

    const double discriminant = p * p - 4.0 * q;
    if (discriminant > 0.0) {
        // For p = -2.5 and q = 1 the roots are 0.5 and 2; the 2 becomes 0.5, giving p = -1, q =
        // 0.25 and a gain of 2.
        const double first = inside((-p - std::sqrt(discriminant)) / 2.0);
        const double second = inside((std::sqrt(discriminant) - p) / 2.0);
        p = -(first + second);
        q = first * second;
    } else if (q > 1.0) {
        // For a complex pair q is the squared radius, and p must be divided by it before q is
        // inverted.
        p /= q;
        q = inside(q);
    }
    return gain;
}

} // namespace kelvanor
