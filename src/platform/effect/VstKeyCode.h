#pragma once

#include <cstdint>

namespace kelvanor {

/// The keys that type no character.
enum class VirtualKey : std::uint8_t {
    kNone,
    kBackspace,
    kTab,
    kReturn,
    kEscape,
    kDelete,
    kHome,
    kEnd,
    kLeft,
    kRight,
    kUp,
    kDown,
};

enum KeyModifier : std::uint8_t {
    kKeyShift = 0x1,
    kKeyControl = 0x2,
    kKeyAlt = 0x4,
};

/// A key that the host passes on to the editor.
struct VstKeyCode {
    char32_t character = 0; ///< 0 when the key types nothing.
    VirtualKey virtualKey = VirtualKey::kNone;
    std::uint8_t modifiers = 0; ///< `KeyModifier` bits.
};

} // namespace kelvanor
