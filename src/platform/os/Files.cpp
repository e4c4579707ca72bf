#include "platform/os/Files.h"

#include "platform/os/NewFile.h"

#include <fstream>
#include <random>

namespace kelvanor::os {

namespace fs = std::filesystem;

std::optional<std::vector<std::uint8_t>> readFile(const fs::path& path, std::size_t maxBytes)
{
    // Opening a pipe or a device could block for ever.
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return std::nullopt;

    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<std::uintmax_t>(size) > maxBytes)
        return std::nullopt;

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!file.seekg(0).read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    return bytes;
}

bool writeFile(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    // Not made from the file's own name, which may be as long as a name can be.
    const fs::path temporary = path.parent_path() / (std::to_string(std::random_device()()) + ".tmp");
    if (!writeNewFile(temporary, bytes))
        return false;
    if (renameFile(temporary, path))
        return true;

    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
}

bool makeFolder(const fs::path& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    return fs::is_directory(path, error);
}

} // namespace kelvanor::os
