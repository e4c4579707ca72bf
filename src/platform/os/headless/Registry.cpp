// A key is a folder under $XDG_CONFIG_HOME, less its leading "SOFTWARE", and a value is a file in it.

#include "platform/os/Registry.h"

#include "platform/os/Files.h"

#include <algorithm>

namespace kelvanor::os {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSoftware = "SOFTWARE\\";

/// Empty for the root, which belongs to every program of the user's.
fs::path folderOf(std::string_view key)
{
    std::string names(key.starts_with(kSoftware) ? key.substr(kSoftware.size()) : key);
    std::ranges::replace(names, '\\', '/');
    const fs::path relative = fs::path(names).relative_path();
    return relative.empty() ? relative : programsFolder() / relative;
}

} // namespace

std::optional<std::string> readRegistryText(std::string_view key, std::string_view name, std::size_t maxBytes)
{
    const fs::path folder = folderOf(key);
    const auto bytes = folder.empty() ? std::nullopt : readFile(folder / name, maxBytes);
    if (!bytes)
        return std::nullopt;
    std::string text(bytes->begin(), std::ranges::find(*bytes, 0));
    return text.size() < maxBytes ? std::optional(std::move(text)) : std::nullopt;
}

bool writeRegistryText(std::string_view key, std::string_view name, std::string_view text)
{
    const fs::path folder = folderOf(key);
    return makeFolder(folder) &&
           writeFile(folder / name, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool removeRegistryKey(std::string_view key)
{
    const fs::path folder = folderOf(key);
    if (folder.empty())
        return false;
    std::error_code error;
    fs::remove_all(folder, error);
    return !error;
}

} // namespace kelvanor::os
