#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The bytes of a saved state or a bank file: "ZIP " and a zlib stream of a text with its closing NUL, or that
// text as it stands.

namespace kelvanor {

using StateChunk = std::vector<std::uint8_t>;

/// A bank's text is some 40 KB. Beyond this size a file is not read, and a stream counts as damaged.
inline constexpr std::size_t kMaxStateSize = std::size_t{16} << 20;

/// The compressed form, or the plain one if zlib fails.
StateChunk zipChunk(const std::string& text);

/// The text of either form up to its NUL; nothing for a damaged stream. One that is cut short only after
/// that NUL is not damaged.
std::optional<std::string> unzipChunk(std::span<const std::uint8_t> chunk);

} // namespace kelvanor
