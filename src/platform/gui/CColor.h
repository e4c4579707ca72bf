#pragma once

#include <cstdint>

namespace kelvanor {

/// Not premultiplied. Drawing in a colour whose alpha is below 255 blends.
struct CColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    /// 0x00RRGGBB.
    constexpr std::uint32_t rgb() const { return static_cast<std::uint32_t>(red << 16 | green << 8 | blue); }

    bool operator==(const CColor&) const = default;
};

inline constexpr CColor kBlackCColor{0, 0, 0};
inline constexpr CColor kWhiteCColor{255, 255, 255};
inline constexpr CColor kGreyCColor{128, 128, 128};
inline constexpr CColor kRedCColor{255, 0, 0};
inline constexpr CColor kGreenCColor{0, 255, 0};
inline constexpr CColor kBlueCColor{0, 0, 255};
inline constexpr CColor kYellowCColor{255, 255, 0};
inline constexpr CColor kCyanCColor{0, 255, 255};
inline constexpr CColor kMagentaCColor{255, 0, 255};

} // namespace kelvanor
