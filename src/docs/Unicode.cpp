/*
 * Encodes single codes as UTF-8 and, on top of that, converts UTF-16 text unit by unit in the byte
 * order that its first byte tells.
 */
#include "docs/Unicode.h"

#include <bit>
#include <cstdint>

namespace kelvanor {
namespace {

constexpr char kBigEndianMark = '\xFE';
constexpr char kLittleEndianMark = '\xFF';

} // namespace

void appendUTF8(std::string& text, char32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
        return;
    }
    // Each further byte brings six bits and takes one from the first.
    int following = (static_cast<int>(std::bit_width<std::uint32_t>(code)) - 2) / 5;
    // U+20AC has 14 bits, so two bytes follow: the first is 0xE0 | 2, then come 0x82 and 0xAC. The
    // cast drops the ones shifted out above the byte.
    text += static_cast<char>(0xFFU << (7 - following) | code >> 6 * following);
    while (following-- > 0)
        text += static_cast<char>(0x80 | (code >> 6 * following & 0x3F));
}

bool hasUTF16Signature(std::string_view bytes)
{
    // Neither byte occurs in UTF-8, so looking at one is enough.
    return bytes.starts_with(kBigEndianMark) || bytes.starts_with(kLittleEndianMark);
}

std::string convertUTF16ToUTF8(std::string_view bytes)
{
    const bool bigEndian = bytes.starts_with(kBigEndianMark);
    const auto unit = [&](std::size_t index) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[2 * index]);
        const auto second = static_cast<unsigned char>(bytes[2 * index + 1]);
        return bigEndian ? first << 8 | second : second << 8 | first;
    };

    std::string text;
    const std::size_t units = bytes.size() / 2;
    // Unit 0 is the signature, and an odd last byte is left out. 0xD83D and 0xDE00 join to
    // 0x1F600; a surrogate in the last unit is encoded alone.
    for (std::size_t i = 1; i < units; ++i) {
        char32_t code = unit(i);
        if ((isHighSurrogate(code) || isLowSurrogate(code)) && i + 1 < units)
            code = combineSurrogates(code, unit(++i));
        appendUTF8(text, code);
    }
    return text;
}

} // namespace kelvanor
