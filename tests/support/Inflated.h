#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <span>
#include <string>

namespace kelvanor::test {

/// The JSON in a saved bank or preset, with its closing NUL. It is read with zlib alone.
inline std::string inflated(std::span<const std::uint8_t> chunk)
{
    constexpr std::string_view kTag = "ZIP ";
    EXPECT_EQ(std::string(chunk.begin(), chunk.begin() + kTag.size()), kTag);
    const auto stream = chunk.subspan(kTag.size());

    std::string text(1 << 20, '?');
    uLongf size = text.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(text.data()), &size, stream.data(), stream.size()), Z_OK);
    return text.substr(0, size);
}

} // namespace kelvanor::test
