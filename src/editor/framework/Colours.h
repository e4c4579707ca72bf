#pragma once

#include <cstdint>

namespace kelvanor {

/// A colour of the pixel layer, whose operations take their opacity apart.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static constexpr Rgb grey(std::uint8_t level) { return {level, level, level}; }

    friend constexpr bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kBlackRgb = Rgb::grey(0);
inline constexpr Rgb kWhiteRgb = Rgb::grey(255);

/// Channels from 0 to 1.
struct UnitRgb {
    float red = 0;
    float green = 0;
    float blue = 0;
};

/// `hue` is in degrees and does not wrap: outside 0 to 360 it stays between magenta and red.
UnitRgb hsvToRgb(float hue, float saturation, float value);

/// As `hsvToRgb`, with each channel truncated to a byte.
Rgb hsvToColor(float hue, float saturation, float value);

/// Twelve pure hues, 30 degrees apart, from red.
Rgb bandColor(int index);

} // namespace kelvanor
