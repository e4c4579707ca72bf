/*
 * Finds data that is linked into the module as Windows resources, by name or by number. Both
 * lookups end in one function, and an empty span stands for a resource that was not found.
 */
#include "platform/os/Resources.h"

#include "platform/os/win32/Module.h"
#include "platform/os/win32/WideText.h"

namespace kelvanor::os {

using win32::hInstance;
using win32::widen;

namespace {

std::span<const std::uint8_t> load(const wchar_t* name, std::string_view type)
{
    HRSRC found = FindResourceW(hInstance, name, widen(type).c_str());
    const void* bytes = found ? LockResource(LoadResource(hInstance, found)) : nullptr;
    if (!bytes)
        return {};
    // The bytes are not copied: they stay in the module's image and are valid only while it is
    // loaded.
    return {static_cast<const std::uint8_t*>(bytes), SizeofResource(hInstance, found)};
}

} // namespace

std::span<const std::uint8_t> findResource(std::string_view name, std::string_view type)
{
    return load(widen(name).c_str(), type);
}

std::span<const std::uint8_t> findResource(int id, std::string_view type)
{
    // An id has 16 bits, and a larger number would wrap round to another resource.
    if (id < 0 || id > MAXWORD)
        return {};
    return load(MAKEINTRESOURCEW(id), type);
}

} // namespace kelvanor::os
