#pragma once

#include "plug/PlugParam.h"

#include <string>

namespace kelvanor {

/// How much of a level or a frequency is shown.
struct NumberFormat {
    int decibelDecimals = 0;
    int hertzDecimals = 0;      ///< Up to 1000 Hz.
    bool usesKilohertz = false; ///< Above that; else whole hertz.
};

inline constexpr NumberFormat kPlainFormat{2, 0, true};
inline constexpr NumberFormat kSimpleFormat{1, 0, true};
inline constexpr NumberFormat kPreciseFormat{2, 1, false};
inline constexpr NumberFormat kPreciseBandFormat{2, 0, false};

/// `real` with the unit of `param`.
std::string valueText(const PlugParam& param, float real, const NumberFormat& format);

/// The nearest note, its octave and the cents beyond it: 1000 Hz is "B5+21".
std::string noteName(float hz);

} // namespace kelvanor
