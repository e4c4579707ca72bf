#pragma once

#include <string>
#include <string_view>

namespace kelvanor::os::win32 {

/// Between UTF-8 and UTF-16. What is malformed becomes U+FFFD.
std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);

} // namespace kelvanor::os::win32
