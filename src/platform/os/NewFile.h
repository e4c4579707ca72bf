#pragma once

// The back end's share of `writeFile`.

#include <cstdint>
#include <filesystem>
#include <span>

namespace kelvanor::os {

/// Refuses a name that exists, and succeeds only once the bytes are on the disk, so that a power cut after
/// the rename cannot leave an empty file. A failure leaves no file.
bool writeNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace kelvanor::os
