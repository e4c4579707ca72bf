#pragma once

#include <windows.h>

namespace kelvanor::os::win32 {

/// The module that this code is linked into: the library once `DllMain` has run, otherwise the program.
extern HINSTANCE hInstance;

} // namespace kelvanor::os::win32
