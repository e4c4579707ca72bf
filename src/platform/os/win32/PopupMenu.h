#pragma once

#include "platform/os/Prompts.h"

#include <windows.h>

#include <optional>

namespace kelvanor::os::win32 {

/// The index of the chosen item. `EndMenu` cancels it from inside its loop.
std::optional<int> runPopupMenu(HWND owner, const Menu& menu);

} // namespace kelvanor::os::win32
