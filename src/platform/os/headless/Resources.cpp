#include "platform/os/Resources.h"

#include "platform/os/headless/ResourceTable.h"

#include <algorithm>
#include <string>

namespace kelvanor::os {

namespace {

bool matches(std::string_view text, std::string_view capitals)
{
    return std::ranges::equal(text, capitals, {},
                              [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
}

} // namespace

std::span<const std::uint8_t> findResource(std::string_view name, std::string_view type)
{
    for (const headless::Resource& resource : headless::resourceTable())
        if (matches(name, resource.name) && matches(type, resource.type))
            return {resource.begin, resource.end};
    return {};
}

std::span<const std::uint8_t> findResource(int id, std::string_view type)
{
    return findResource(std::to_string(id), type);
}

} // namespace kelvanor::os
