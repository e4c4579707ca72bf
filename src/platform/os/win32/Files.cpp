#include "platform/os/Files.h"

#include "platform/os/NewFile.h"
#include "platform/os/win32/WideText.h"

#include <windows.h>

namespace kelvanor::os {

namespace fs = std::filesystem;

bool writeNewFile(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD count = 0;
    const bool written = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) &&
                         count == bytes.size() && FlushFileBuffers(file);
    if (CloseHandle(file) && written)
        return true;
    DeleteFileW(path.c_str());
    return false;
}

bool renameFile(const fs::path& from, const fs::path& to)
{
    // It is refused while anybody has either file open, as virus scanners and indexers do with every new one.
    constexpr int kRetries = 20;
    constexpr DWORD kPauseMilliseconds = 25;
    for (int retries = 0; !MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING); ++retries) {
        const DWORD error = GetLastError();
        if (retries == kRetries || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED))
            return false;
        Sleep(kPauseMilliseconds);
    }
    return true;
}

fs::path programsFolder()
{
    return L"C:\\Program Files";
}

fs::path pathFromUtf8(std::string_view text)
{
    return win32::widen(text);
}

std::string utf8FromPath(const fs::path& path)
{
    return win32::narrow(path.native());
}

} // namespace kelvanor::os
