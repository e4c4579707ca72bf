#pragma once

// Whole files. Failure is in the result, never an exception. [any thread but the audio thread]

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvanor::os {

/// Nothing if it is not a regular file, cannot be read, or is longer than `maxBytes`.
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path, std::size_t maxBytes);

/// Writes a temporary file beside `path` and renames it, so that a failure leaves the old file whole.
[[nodiscard]] bool writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

/// In one step, within one folder, and in place of any file that has the name.
bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to);

/// Makes the folder and those above it; true if it exists afterwards.
bool makeFolder(const std::filesystem::path& path);

/// "C:\Program Files". Headless, it is the folder that holds the registry, $XDG_CONFIG_HOME.
std::filesystem::path programsFolder();

/// Unlike the path's own conversions, these two take malformed text without throwing.
std::filesystem::path pathFromUtf8(std::string_view text);
std::string utf8FromPath(const std::filesystem::path& path);

} // namespace kelvanor::os
