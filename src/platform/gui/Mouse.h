#pragma once

#include "platform/os/Input.h"

namespace kelvanor {

/// The button word: a sum of the bits below.
using Buttons = os::Buttons;

inline constexpr Buttons kLButton = os::kLeftButton;
inline constexpr Buttons kMButton = os::kMiddleButton;
inline constexpr Buttons kRButton = os::kRightButton;
inline constexpr Buttons kShift = os::kShiftKey;
inline constexpr Buttons kControl = os::kControlKey;
inline constexpr Buttons kAlt = os::kAltKey;
/// The command key, which no Windows keyboard has.
inline constexpr Buttons kApple = 0x80;
/// Comes with the button's own bit.
using os::kDoubleClick;

enum CMouseEventResult {
    /// For a press: the view gets the moves that follow, and exactly one `onMouseUp`.
    kMouseEventHandled = 1,
    /// The event goes on to the views beneath.
    kMouseEventNotHandled = 2,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents = 3,
};

enum CMouseWheelAxis { kMouseWheelAxisX, kMouseWheelAxisY };

} // namespace kelvanor
