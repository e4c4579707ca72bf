// The pixel arithmetic that the drawing primitives and the font share.
#pragma once

#include "editor/framework/Colours.h"

#include <cstdint>

namespace kelvanor {

/// Like `std::clamp`, but NaN gives `low`: the result is always safe to convert to an integer.
template <typename Number>
constexpr Number confine(Number value, Number low, Number high)
{
    const Number raised = value > low ? value : low;
    return raised < high ? raised : high;
}

constexpr std::uint8_t toByte(float level)
{
    return static_cast<std::uint8_t>(confine(level, 0.0f, 255.0f));
}

inline constexpr std::uint32_t kAlphaBits = 0xFF000000;

constexpr Rgb colourOf(std::uint32_t pixel)
{
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel)};
}

/// Leaves the pixel's alpha as it is.
constexpr void setColour(std::uint32_t& pixel, Rgb colour)
{
    pixel = (pixel & kAlphaBits) | (colour.red << 16) | (colour.green << 8) | colour.blue;
}

/// Moves pixels towards a colour by a share in 16.16 fixed point, rounding down.
///
/// The graph blends about a million pixels a frame, so red and blue share one multiplication.
class CoverageBlend {
public:
    constexpr CoverageBlend(Rgb colour, float share)
    {
        const auto gained = static_cast<std::uint32_t>(confine(share, 0.0f, 1.0f) * kWhole);
        kept = kWhole - gained;
        addedRedAndBlue = (std::uint64_t{colour.red} << 32 | colour.blue) * gained;
        addedGreen = (std::uint32_t{colour.green} << 8) * gained;
    }

    constexpr void operator()(std::uint32_t& pixel) const
    {
        constexpr std::uint64_t kRedAndBlue = 0x000000FF000000FF;
        const std::uint64_t apart = (pixel | std::uint64_t{pixel} << 16) & kRedAndBlue;
        const std::uint64_t redAndBlue = ((apart * kept + addedRedAndBlue) >> 16) & kRedAndBlue;
        const std::uint32_t green = (((pixel & 0xFF00) * kept + addedGreen) >> 16) & 0xFF00;
        pixel = (pixel & kAlphaBits) | green | static_cast<std::uint32_t>(redAndBlue | redAndBlue >> 16);
    }

private:
    static constexpr std::uint32_t kWhole = 65536;

    std::uint32_t kept = kWhole;
    std::uint32_t addedGreen = 0;
    std::uint64_t addedRedAndBlue = 0;
};

} // namespace kelvanor
