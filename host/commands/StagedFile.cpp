/*
 * Writes a file under a temporary name beside its target and renames it into place on commit. The
 * constructor settles the target and opens the temporary file, callers write through the stream,
 * and `close` tells whether all of it arrived. `commit` closes before it renames, and the
 * destructor removes whatever still bears the temporary name.
 */
#include "host/commands/StagedFile.h"

#include "host/Failure.h"
#include "host/System.h"

#include <random>

namespace kelvanor::host {

namespace fs = std::filesystem;

namespace {

/// Whole, and with its links followed. On MinGW this turns a network path into a local one.
fs::path resolved(const fs::path& file)
{
    std::error_code error;
    // `weakly_canonical` accepts a path whose last parts do not exist, so a file yet to be made
    // can be compared too.
    const fs::path whole = fs::weakly_canonical(fs::absolute(file, error), error);
    return error ? file : whole;
}

/// The file is to be replaced, and a link to it is to stay.
fs::path behindLink(const fs::path& file)
{
    std::error_code ignored;
    return fs::is_symlink(file, ignored) ? resolved(file) : file;
}

} // namespace

StagedFile::StagedFile(const fs::path& file) : givenName(file), target(behindLink(file))
{
    std::error_code ignored;
    const fs::file_status status = fs::status(target, ignored);
    if (!target.has_filename() || (fs::exists(status) && !fs::is_regular_file(status)))
        throw Failure(givenName, "not a file that can be written");
    // Nothing below opens the target itself, so a read-only file has to be noticed here.
    if (fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
        throw Failure(givenName, "read-only");

    // In the target's own folder, so that the rename stays within one file system. The random
    // number keeps two runs apart.
    temporary = target.parent_path() / ("kelvanor-" + std::to_string(std::random_device()()) + ".partial");
    contents.open(temporary, std::ios::out | std::ios::binary);
    if (!contents)
        throw Failure(givenName, "cannot be written");
    if (fs::exists(status))
        fs::permissions(temporary, status.permissions(), ignored);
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
    // Tested after closing, because the last buffered bytes are written only then, and a failure
    // there shows in the stream's state. A second call finds the file closed and just tests again.
    if (!contents)
        throw Failure(givenName, "could not be written to its end");
}

void StagedFile::commit()
{
    close();
    if (!os::renameFile(temporary, target))
        throw Failure(givenName, "cannot be replaced");
}

void refuseToOverwrite(const OptionalPath& written, std::initializer_list<OptionalPath> others)
{
    std::error_code ignored;
    // Comparing names works for files that do not exist yet, while `equivalent` also finds two
    // hard links to one existing file.
    for (const OptionalPath& other : others)
        if (written && other &&
            (system::isSameName(resolved(*written), resolved(*other)) ||
             fs::equivalent(*written, *other, ignored)))
            throw Failure(*written, "would overwrite another file of this command");
}

} // namespace kelvanor::host
