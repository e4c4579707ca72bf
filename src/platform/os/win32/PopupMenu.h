#pragma once

#include "platform/os/Prompts.h"

#include <windows.h>

#include <optional>

namespace kelvanor::os::win32 {

std::optional<int> runPopupMenu(HWND owner, const Menu& menu);

/// Cancels the menu that is open, if it is `owner`'s.
void cancelPopupMenu(HWND owner);

} // namespace kelvanor::os::win32
