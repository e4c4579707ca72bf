#include "dsp/BiquadCoefficients.h"

#include <cmath>

namespace kelvanor {

BiquadCoefficients BiquadCoefficients::normalised(const std::array<double, 3>& b,
                                                  const std::array<double, 3>& a)
{
    return {b[0] / a[0], b[1] / a[0], b[2] / a[0], a[1] / a[0], a[2] / a[0]};
}

bool BiquadCoefficients::isStable() const
{
    return std::isfinite(b0 + b1 + b2) && a2 < 1.0 && std::abs(a1) < 1.0 + a2;
}

} // namespace kelvanor
