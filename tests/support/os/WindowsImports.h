#pragma once

namespace kelvanor::test {

/// Has a loaded module call `to` wherever it imports `from`. A null name means the program itself.
void redirectImport(const char* moduleName, void* from, void* to);

template <typename Function>
void redirectImport(const char* moduleName, Function* from, Function* to)
{
    redirectImport(moduleName, reinterpret_cast<void*>(from), reinterpret_cast<void*>(to));
}

/// A function of one of the system's libraries, past the program's own imports, which may be redirected.
void* findSystemFunction(const char* library, const char* name);

template <typename Function>
Function* systemFunction(const char* library, const char* name)
{
    return reinterpret_cast<Function*>(findSystemFunction(library, name));
}

} // namespace kelvanor::test
