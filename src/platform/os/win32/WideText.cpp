/*
 * Converts text between UTF-8 and UTF-16 by filling a buffer of the largest size needed and
 * cutting it to the length that the system reports.
 */
#include "platform/os/win32/WideText.h"

#include <windows.h>

namespace kelvanor::os::win32 {

std::wstring widen(std::string_view text)
{
    // No character takes more UTF-16 units than it does bytes.
    std::wstring wide(text.size(), L'\0');
    const int length = static_cast<int>(text.size());
    // For empty text the call returns 0, which leaves an empty string.
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), length));
    return wide;
}

std::string narrow(std::wstring_view text)
{
    // A unit on its own needs at most 3 bytes, and a surrogate pair needs 4, within the 6 reserved
    // for its two units.
    constexpr std::size_t kMaxBytesPerUnit = 3;
    std::string bytes(text.size() * kMaxBytesPerUnit, '\0');
    bytes.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                     static_cast<int>(bytes.size()), nullptr, nullptr));
    return bytes;
}

} // namespace kelvanor::os::win32
