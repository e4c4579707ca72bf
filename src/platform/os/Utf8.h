#pragma once

#include <string_view>

namespace kelvanor::os {

/// Takes one character, however many bytes it has, off the front of `text`, which must not be empty.
/// Malformed text cannot make one longer than the longest real one.
constexpr std::string_view takeCharacter(std::string_view& text)
{
    constexpr std::size_t kMaxBytes = 4;
    const bool isAscii = (text.front() & 0x80) == 0;
    std::size_t length = 1;
    while (!isAscii && length < kMaxBytes && length < text.size() && (text[length] & 0xc0) == 0x80)
        ++length;
    const std::string_view character = text.substr(0, length);
    text.remove_prefix(length);
    return character;
}

constexpr std::string_view firstCharacters(std::string_view text, int count)
{
    std::string_view rest = text;
    for (int taken = 0; taken < count && !rest.empty(); ++taken)
        takeCharacter(rest);
    return text.substr(0, text.size() - rest.size());
}

} // namespace kelvanor::os
