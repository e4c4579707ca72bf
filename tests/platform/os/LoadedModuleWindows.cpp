/*
 * Loads the module with LoadLibraryA, finds functions among its exports by name, and gives the
 * load back with FreeLibrary.
 */
#include "LoadedModule.h"

#include <windows.h>

namespace kelvanor::test {

LoadedModule::LoadedModule() : handle(LoadLibraryA(TEST_MODULE)) {}

LoadedModule::~LoadedModule()
{
    FreeLibrary(static_cast<HMODULE>(handle));
}

void* LoadedModule::find(const char* name) const
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

} // namespace kelvanor::test
