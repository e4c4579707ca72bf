#include "platform/os/win32/Module.h"

namespace kelvanor::os::win32 {

HINSTANCE hInstance = GetModuleHandleW(nullptr);

} // namespace kelvanor::os::win32

/// Runs under the loader's lock, after the static constructors, and so does nothing more.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD, void*)
{
    kelvanor::os::win32::hInstance = module;
    return TRUE;
}
