#pragma once

#include <string_view>

namespace kelvanor {

/// The bytes that a JSON string holds as a backslash and one character, and those characters.
constexpr std::string_view kJSONEscapedBytes = "\"\\\b\f\n\r\t";
constexpr std::string_view kJSONEscapeLetters = "\"\\bfnrt";

/// The hexadecimal digits after "\u".
constexpr int kJSONCodeDigits = 4;

} // namespace kelvanor
