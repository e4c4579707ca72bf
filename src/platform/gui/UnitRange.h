#pragma once

#include <algorithm>
#include <cmath>

namespace kelvanor {

/// Into 0..1; what is no number becomes 0. A control's value may be anything until it has been through here.
constexpr float toUnitRange(float value)
{
    return value > 0 ? std::min(value, 1.0f) : 0.0f;
}

/// The nearest of the steps 0 to `last`.
inline int nearestStep(float value, int last)
{
    return static_cast<int>(std::lround(static_cast<double>(toUnitRange(value)) * last));
}

} // namespace kelvanor
