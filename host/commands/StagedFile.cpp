#include "host/commands/StagedFile.h"

#include "host/Failure.h"

#include <random>

namespace kelvanor::host {

namespace fs = std::filesystem;

namespace {

/// Follows links, so that the file is replaced and the link to it stays.
fs::path resolved(const fs::path& file)
{
    std::error_code error;
    const fs::path whole = fs::weakly_canonical(fs::absolute(file, error), error);
    return error ? file : whole;
}

} // namespace

StagedFile::StagedFile(const fs::path& file) : givenName(file), target(resolved(file))
{
    std::error_code ignored;
    const fs::file_status status = fs::status(target, ignored);
    if (!target.has_filename() || (fs::exists(status) && !fs::is_regular_file(status)))
        throw Failure(givenName, "not a file that can be written");

    temporary = target.parent_path() / ("kelvanor-" + std::to_string(std::random_device()()) + ".partial");
    contents.open(temporary, std::ios::out | std::ios::binary);
    if (!contents)
        throw Failure(givenName, "cannot be written");
}

StagedFile::~StagedFile()
{
    contents.close();
    std::error_code ignored;
    fs::remove(temporary, ignored);
}

void StagedFile::close()
{
    if (contents.is_open())
        contents.close();
    if (!contents)
        throw Failure(givenName, "could not be written to its end");
}

void StagedFile::commit()
{
    close();
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error)
        throw Failure(givenName, "cannot be replaced");
}

bool isSameFile(const fs::path& first, const fs::path& second)
{
    std::error_code ignored;
    return resolved(first) == resolved(second) || fs::equivalent(first, second, ignored);
}

} // namespace kelvanor::host
