/*
 * Turns a list of typed values into bytes and back. Encoding appends one record for each value and
 * closes with a hash of them all; decoding checks that hash before it reads a record, and one bad
 * record refuses the whole list. Both go through the same word helpers, which fix the byte order
 * whatever the machine.
 */
#include "platform/protocol/ControlsState.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace kelvanor {

namespace {

constexpr std::size_t kWordSize = 4;
constexpr std::uint8_t kFloatTag{'f'};
constexpr std::uint8_t kBoolTag{'b'};

void appendWord(std::vector<std::uint8_t>& bytes, std::uint32_t word)
{
    for (std::size_t i = 0; i < kWordSize; ++i)
        bytes.push_back(static_cast<std::uint8_t>(word >> 8 * i));
}

std::uint32_t readWord(std::span<const std::uint8_t> bytes)
{
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < kWordSize; ++i)
        word |= std::uint32_t{bytes[i]} << 8 * i;
    return word;
}

std::uint32_t hashOf(std::span<const std::uint8_t> bytes)
{
    constexpr std::uint32_t kOffsetBasis = 2166136261;
    constexpr std::uint32_t kPrime = 16777619;
    std::uint32_t hash = kOffsetBasis;
    for (const std::uint8_t byte : bytes)
        hash = (hash ^ std::uint32_t{byte}) * kPrime;
    return hash;
}

std::optional<TypedValue> readValue(std::uint8_t tag, std::uint32_t word)
{
    if (tag == kBoolTag)
        return word != 0;
    // NaN and infinity are refused even when the hash matches.
    if (const auto number = std::bit_cast<float>(word); tag == kFloatTag && std::isfinite(number))
        return number;
    return std::nullopt;
}

} // namespace

std::vector<std::uint8_t> encodeControls(const ControlsState& controls)
{
    std::vector<std::uint8_t> bytes;
    for (const auto& [id, value] : controls) {
        bytes.insert(bytes.end(), id.begin(), id.end());

        // Decoding ends the identifier at the first zero, so it must hold none itself.
        bytes.push_back(0);
        const float* number = std::get_if<float>(&value);
        bytes.push_back(number ? kFloatTag : kBoolTag);
        appendWord(bytes, number ? std::bit_cast<std::uint32_t>(*number) : std::get<bool>(value));
    }
    appendWord(bytes, hashOf(bytes));
    return bytes;
}

std::optional<ControlsState> decodeControls(std::span<const std::uint8_t> bytes)
{
    // An empty list still encodes to four bytes, its hash alone.
    if (bytes.size() < kWordSize)
        return std::nullopt;
    auto rest = bytes.first(bytes.size() - kWordSize);
    if (readWord(bytes.last(kWordSize)) != hashOf(rest))
        return std::nullopt;

    ControlsState controls;
    while (!rest.empty()) {
        // Without a zero the length is all of `rest`, so the bounds check below fails. For `ab`
        // the tag is at 3, the word at 4, and the record takes 8 bytes.
        const auto idLength = static_cast<std::size_t>(std::ranges::find(rest, 0) - rest.begin());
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
