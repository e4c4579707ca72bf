#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kelvanor::os::headless {

/// Name and type are in capitals; a numeric id is its decimal digits.
struct Resource {
    std::string_view name;
    std::string_view type;
    const std::uint8_t* begin;
    const std::uint8_t* end;
};

/// Each module has its own: the one that `kelvanor_embed_resources` generates, or else an empty one.
std::span<const Resource> resourceTable();

} // namespace kelvanor::os::headless
