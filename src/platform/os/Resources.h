#pragma once

// The resources of the module that this code is linked into, put there by `kelvanor_embed_resources`. Names
// and types match without regard to ASCII case. A missing resource is empty; the bytes of any other last as
// long as the module, and have no closing NUL. [any thread but the audio thread]

#include <cstdint>
#include <span>
#include <string_view>

namespace kelvanor::os {

std::span<const std::uint8_t> findResource(std::string_view name, std::string_view type);
std::span<const std::uint8_t> findResource(int id, std::string_view type);

inline std::string_view findTextResource(std::string_view name, std::string_view type)
{
    const auto bytes = findResource(name, type);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace kelvanor::os
