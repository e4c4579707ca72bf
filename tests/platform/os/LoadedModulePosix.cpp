/*
 * Loads the module with dlopen, which resolves its symbols at once, and dlclose lets go again.
 */
#include "LoadedModule.h"

#include <dlfcn.h>

namespace kelvanor::test {

LoadedModule::LoadedModule() : handle(dlopen(TEST_MODULE, RTLD_NOW)) {}

LoadedModule::~LoadedModule()
{
    dlclose(handle);
}

void* LoadedModule::find(const char* name) const
{
    return dlsym(handle, name);
}

} // namespace kelvanor::test
