/*
 * Implements file access with C and POSIX calls, and takes the programs' folder from the
 * environment; text and paths are exchanged without conversion.
 */
#include "platform/os/Files.h"

#include "platform/os/NewFile.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace kelvanor::os {

namespace fs = std::filesystem;

namespace {

fs::path folderFromEnvironment(const char* variable)
{
    const char* value = std::getenv(variable);
    return value ? value : "";
}

} // namespace

bool writeNewFile(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    // With `x` the open fails if the file exists, so the removal below only hits a file made here.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file)
        return false;
    const bool written =
        (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) &&
        std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    // `fclose` stands first so that the file is closed even after a failed write.
    if (std::fclose(file) == 0 && written)
        return true;
    std::remove(path.c_str());
    return false;
}

bool renameFile(const fs::path& from, const fs::path& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

fs::path programsFolder()
{
    const fs::path folder = folderFromEnvironment("XDG_CONFIG_HOME");
    return folder.empty() ? folderFromEnvironment("HOME") / ".config" : folder;
}

fs::path pathFromUtf8(std::string_view text)
{
    return text;
}

std::string utf8FromPath(const fs::path& path)
{
    return path.string();
}

} // namespace kelvanor::os
