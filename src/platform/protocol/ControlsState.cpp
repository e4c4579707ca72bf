#include "platform/protocol/ControlsState.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace kelvanor {

namespace {

constexpr std::size_t kWordSize = 4;
constexpr std::byte kFloatTag{'f'};
constexpr std::byte kBoolTag{'b'};

void appendWord(std::vector<std::byte>& bytes, std::uint32_t word)
{
    for (std::size_t i = 0; i < kWordSize; ++i)
        bytes.push_back(static_cast<std::byte>(word >> 8 * i));
}

std::uint32_t readWord(std::span<const std::byte> bytes)
{
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < kWordSize; ++i)
        word |= std::to_integer<std::uint32_t>(bytes[i]) << 8 * i;
    return word;
}

std::uint32_t hashOf(std::span<const std::byte> bytes)
{
    constexpr std::uint32_t kOffsetBasis = 2166136261;
    constexpr std::uint32_t kPrime = 16777619;
    std::uint32_t hash = kOffsetBasis;
    for (const std::byte byte : bytes)
        hash = (hash ^ std::to_integer<std::uint32_t>(byte)) * kPrime;
    return hash;
}

std::optional<TypedValue> readValue(std::byte tag, std::uint32_t word)
{
    if (tag == kBoolTag)
        return word != 0;
    if (const auto number = std::bit_cast<float>(word); tag == kFloatTag && std::isfinite(number))
        return number;
    return std::nullopt;
}

} // namespace

std::vector<std::byte> encodeControls(const ControlsState& controls)
{
    std::vector<std::byte> bytes;
    for (const auto& [id, value] : controls) {
        for (const char character : id)
            bytes.push_back(static_cast<std::byte>(character));
        bytes.push_back(std::byte{0});
        const float* number = std::get_if<float>(&value);
        bytes.push_back(number ? kFloatTag : kBoolTag);
        appendWord(bytes, number ? std::bit_cast<std::uint32_t>(*number) : std::get<bool>(value));
    }
    appendWord(bytes, hashOf(bytes));
    return bytes;
}

std::optional<ControlsState> decodeControls(std::span<const std::byte> bytes)
{
    if (bytes.size() < kWordSize)
        return std::nullopt;
    auto rest = bytes.first(bytes.size() - kWordSize);
    if (readWord(bytes.last(kWordSize)) != hashOf(rest))
        return std::nullopt;

    ControlsState controls;
    while (!rest.empty()) {
        const auto idLength = static_cast<std::size_t>(std::ranges::find(rest, std::byte{0}) - rest.begin());
        const std::size_t tagAt = idLength + 1;
        const std::size_t wordAt = tagAt + 1;
        if (wordAt + kWordSize > rest.size())
            return std::nullopt;
        const auto value = readValue(rest[tagAt], readWord(rest.subspan(wordAt)));
        if (!value)
            return std::nullopt;
        controls.push_back({std::string(reinterpret_cast<const char*>(rest.data()), idLength), *value});
        rest = rest.subspan(wordAt + kWordSize);
    }
    return controls;
}

} // namespace kelvanor
