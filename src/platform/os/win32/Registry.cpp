#include "platform/os/Registry.h"

#include "platform/os/win32/WideText.h"

#include <windows.h>

#include <vector>

namespace kelvanor::os {

using win32::narrow;
using win32::widen;

std::optional<std::string> readRegistryText(std::string_view key, std::string_view name, std::size_t maxBytes)
{
    // Text that fits as UTF-8 has no more units than that as UTF-16. The last unit stays a NUL.
    std::vector<wchar_t> wide(maxBytes + 1);
    auto size = static_cast<DWORD>(maxBytes * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, widen(key).c_str(), widen(name).c_str(), RRF_RT_REG_SZ, nullptr,
                     wide.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::string text = narrow(wide.data());
    return text.size() < maxBytes ? std::optional(std::move(text)) : std::nullopt;
}

bool writeRegistryText(std::string_view key, std::string_view name, std::string_view text)
{
    const std::wstring wide = widen(text);
    const auto size = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
    return RegSetKeyValueW(HKEY_CURRENT_USER, widen(key).c_str(), widen(name).c_str(), REG_SZ, wide.c_str(),
                           size) == ERROR_SUCCESS;
}

bool removeRegistryKey(std::string_view key)
{
    // The root and the keys straight under it belong to every program of the user's.
    if (key.find('\\') == std::string_view::npos || key.ends_with('\\'))
        return false;
    const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, widen(key).c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

} // namespace kelvanor::os
