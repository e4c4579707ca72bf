#pragma once

#include "platform/os/Geometry.h"

namespace kelvanor::os {

/// The mouse buttons and modifier keys that are down, as a sum of the bits below.
using Buttons = int;

inline constexpr Buttons kLeftButton = 0x2;
inline constexpr Buttons kMiddleButton = 0x4;
inline constexpr Buttons kRightButton = 0x8;
inline constexpr Buttons kShiftKey = 0x10;
inline constexpr Buttons kControlKey = 0x20;
inline constexpr Buttons kAltKey = 0x40;
/// Comes with the second press of a double click.
inline constexpr Buttons kDoubleClick = 0x400;

inline constexpr Buttons kMouseButtons = kLeftButton | kMiddleButton | kRightButton;
inline constexpr Buttons kModifierKeys = kShiftKey | kControlKey | kAltKey;

struct MouseEvent {
    /// In the window's coordinates; during a drag it may lie outside.
    Point position;
    Buttons buttons = 0;

    bool operator==(const MouseEvent&) const = default;
};

enum class Key {
    Character,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    PageUp,
    PageDown,
    End,
    Home,
    Left,
    Up,
    Right,
    Down,
    Insert,
    Delete
};

struct KeyEvent {
    Key key = Key::Character;
    /// For `Key::Character`, what the key types without modifiers; otherwise 0.
    char32_t character = 0;
    Buttons modifiers = 0;

    bool operator==(const KeyEvent&) const = default;
};

} // namespace kelvanor::os
