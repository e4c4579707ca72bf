#pragma once

// What the frame windows of this module share: their class and the wheel hook. Both point into the module, so
// both go with the last window, and the module can then be unloaded. [control thread]

#include <windows.h>

namespace kelvanor::os::win32 {

/// The class's window procedure.
LRESULT CALLBACK FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// A hidden, empty child of `parent` with `userData` as its user data; null if that fails.
HWND createFrameWindow(HWND parent, void* userData);
/// Also for a window that the system is destroying already.
void destroyFrameWindow(HWND window);

/// Neither does anything unless `mouseHookEnabled`.
void installMouseWheelHook();
void removeMouseWheelHook();

} // namespace kelvanor::os::win32
