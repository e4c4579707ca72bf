#pragma once

// The bits of the stock controls' styles. Layouts hold them as numbers, and each kind of control reads only
// its own.

namespace kelvanor {

inline constexpr int kHorizontal = 0x1;
inline constexpr int kVertical = 0x2;

/// The end of a slider at which its value is 0.
inline constexpr int kLeft = 0x8;
inline constexpr int kRight = 0x10;
inline constexpr int kTop = 0x20;
inline constexpr int kBottom = 0x40;

/// A text without a bitmap has no outline.
inline constexpr int kNoFrame = 0x100;

/// A menu checks its current entry.
inline constexpr int kCheckStyle = 0x400;
/// A menu shows each entry's own mark.
inline constexpr int kMultipleCheckStyle = 0x401;

} // namespace kelvanor
