/*
 * Rewrites a loaded module's import address table in memory, so that calls from other modules stay
 * as they were.
 */
#include "support/os/WindowsImports.h"

#include <windows.h>

#include <algorithm>

namespace kelvanor::test {

void redirectImport(const char* moduleName, void* from, void* to)
{
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(moduleName));
    // Positions in the headers are offsets from the module's base.
    const auto* headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IAT];
    auto** imports = reinterpret_cast<void**>(base + table.VirtualAddress);
    DWORD protection = 0;
    // The table may be read-only once loaded, so it is opened for the change and then given its
    // former protection back.
    VirtualProtect(imports, table.Size, PAGE_READWRITE, &protection);
    // The size is in bytes: with 8-byte pointers, 64 bytes are 8 entries.
    std::replace(imports, imports + table.Size / sizeof from, from, to);
    VirtualProtect(imports, table.Size, protection, &protection);
}

void* findSystemFunction(const char* library, const char* name)
{
    // GetModuleHandleA loads nothing, so the library must be in the process already.
    return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(library), name));
}

} // namespace kelvanor::test
