#pragma once

#include "platform/gui/CBitmap.h"

namespace kelvanor {

inline constexpr Pixel kOpaque = 0xff000000;

constexpr std::uint32_t alphaOf(Pixel pixel)
{
    return pixel >> 24;
}

/// All four channels times `factor` / 255, exactly rounded. They are worked on two at a time.
constexpr Pixel scaled(Pixel pixel, std::uint32_t factor)
{
    constexpr Pixel kPair = 0x00ff00ff;
    const auto scalePair = [factor](Pixel pair) {
        const Pixel product = pair * factor + 0x00800080;
        return ((product + (product >> 8 & kPair)) >> 8) & kPair;
    };
    return scalePair(pixel & kPair) | scalePair(pixel >> 8 & kPair) << 8;
}

constexpr Pixel premultiplied(CColor color)
{
    return scaled(kOpaque | color.rgb(), color.alpha);
}

/// `top` is premultiplied.
constexpr Pixel over(Pixel top, Pixel beneath)
{
    return top + scaled(beneath, 255 - alphaOf(top));
}

} // namespace kelvanor
