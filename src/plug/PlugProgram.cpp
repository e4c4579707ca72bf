#include "plug/PlugProgram.h"

namespace kelvanor {
namespace {

/// The bytes of the first character. Malformed UTF-8 cannot make one longer than the longest real one.
std::size_t characterSize(std::string_view text)
{
    constexpr std::size_t kLongest = 4;
    std::size_t size = 1;
    while (size < kLongest && size < text.size() && (text[size] & 0xC0) == 0x80)
        ++size;
    return size;
}

} // namespace

void PlugProgram::rename(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    std::size_t size = 0;
    for (int characters = 0; characters < kMaxNameLength && size < text.size(); ++characters)
        size += characterSize(text.substr(size));
    name = text.substr(0, size);
}

} // namespace kelvanor
