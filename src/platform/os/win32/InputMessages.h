#pragma once

// From the system's input messages to the events of Input.h.

#include "platform/os/Input.h"

#include <windows.h>

#include <optional>

namespace kelvanor::os::win32 {

/// What was down when the message in hand was sent.
Buttons heldButtons();

/// For a message of the client area.
MouseEvent mouseEventOf(WPARAM wParam, LPARAM lParam);

struct ButtonChange {
    Buttons button;
    bool pressed;
    bool doubleClick;
};

/// Nothing for a message that is no press or release.
std::optional<ButtonChange> buttonChangeOf(UINT message);

/// Nothing for a key that types no character and has no name in `Key`.
std::optional<KeyEvent> keyEventOf(WPARAM virtualKey);

} // namespace kelvanor::os::win32
