#pragma once

#include <string>
#include <string_view>

namespace kelvanor {

/// The most that UTF-8's longest form, of six bytes, can hold.
constexpr char32_t kMaxEncodableCode = 0x7FFFFFFF;

constexpr bool isHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool isLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr char32_t combineSurrogates(char32_t high, char32_t low)
{
    return 0x10000 + ((high & 0x3FF) << 10 | (low & 0x3FF));
}

/// Encodes any code up to kMaxEncodableCode, whether Unicode assigns it or not.
void appendUTF8(std::string& text, char32_t code);

bool hasUTF16Signature(std::string_view bytes);

/// `bytes` start with the signature, which gives their order. Any surrogate pairs up with the unit after it.
std::string convertUTF16ToUTF8(std::string_view bytes);

} // namespace kelvanor
