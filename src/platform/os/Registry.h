#pragma once

// The current user's text values. A key is a path with backslashes, such as "SOFTWARE\Maker\Product", and
// all text is UTF-8. [any thread but the audio thread]

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvanor::os {

/// The value's text up to its first NUL. Nothing if it is missing, is not text, or would not fit into
/// `maxBytes` with a closing NUL.
std::optional<std::string> readRegistryText(std::string_view key, std::string_view name,
                                            std::size_t maxBytes);

/// Makes the key if it is missing.
bool writeRegistryText(std::string_view key, std::string_view name, std::string_view text);

/// Removes the key with everything under it; true if it is gone afterwards.
bool removeRegistryKey(std::string_view key);

} // namespace kelvanor::os
