/*
 * Picks a colour from six rows of float channels by hue, and converts to bytes only at the end.
 * The band colours are whole hues sent down the same path.
 */
#include "editor/framework/Colours.h"

#include "editor/framework/Blending.h"

#include <array>
#include <cmath>

namespace kelvanor {

UnitRgb hsvToRgb(float hue, float saturation, float value)
{
    const float position = hue / 60;
    const float sector = std::floor(position);
    const float fraction = position - sector;
    const float low = (1 - saturation) * value;
    const float falling = (1 - fraction * saturation) * value;
    const float rising = (1 - (1 - fraction) * saturation) * value;

    // One row per 60 degrees. Hue 90 is position 1.5, so sector 1 and fraction 0.5: at full
    // saturation and value, 0.5, 1, 0.
    const std::array<UnitRgb, 6> sectors{{{value, rising, low},
                                          {falling, value, low},
                                          {low, value, rising},
                                          {low, falling, value},
                                          {rising, low, value},
                                          {value, low, falling}}};
    // The range test comes before the cast and the index. Hue 360 is sector 6 with fraction 0, so
    // the last row makes it magenta, not red.
    return sector >= 0 && sector < sectors.size() ? sectors[static_cast<std::size_t>(sector)]
                                                  : sectors.back();
}

Rgb hsvToColor(float hue, float saturation, float value)
{
    const UnitRgb colour = hsvToRgb(hue, saturation, value);
    return {toByte(colour.red * 255), toByte(colour.green * 255), toByte(colour.blue * 255)};
}

Rgb bandColor(int index)
{
    constexpr float kDegreesPerBand = 30;
    return hsvToColor(static_cast<float>(index) * kDegreesPerBand, 1, 1);
}

} // namespace kelvanor
