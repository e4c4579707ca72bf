#pragma once

#include <atomic>

namespace kelvanor::os {

/// The system gives the wheel to the window with the keyboard focus, so while any `Window` exists a hook
/// takes it to the one under the pointer instead. Clear this, before opening one, for a host that does so
/// itself. [any thread]
extern std::atomic<bool> mouseHookEnabled;

} // namespace kelvanor::os
