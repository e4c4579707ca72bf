/*
 * Carries the plug-in's state between memory and a file on disk. A save fetches the chunk and
 * writes it; a load reads the bytes and hands them to the plug-in. The default bank takes the
 * ordinary save once its folder exists. A step that fails ends the call with an alert that names
 * the path.
 */
#include "editor/controls/BankFiles.h"

#include "platform/os/Files.h"
#include "plug/Plug.h"
#include "plug/StateChunk.h"

namespace kelvanor {
namespace {

constexpr std::string_view kNotWritten =
    "The bank could not be saved. Check that you may write to this place, and that the disk has room.";
constexpr std::string_view kNotRead =
    "The file could not be read, or is too large to be a bank. Nothing has been changed.";
constexpr std::string_view kNoBank =
    "The file is not a Kelvanor bank, or is damaged. Nothing has been changed.";

os::Alert alertAbout(const Plug& plug, const std::filesystem::path& path, std::string_view trouble)
{
    return {plug.getProductString(), std::string(trouble).append("\n\n").append(os::utf8FromPath(path))};
}

} // namespace

BankFailure saveBank(Plug& plug, const std::filesystem::path& path)
{
    const auto chunk = plug.getChunk(false);
    // An empty chunk counts as a failure before the write, so it cannot replace an existing bank.
    if (chunk.empty() || !os::writeFile(path, chunk))
        return alertAbout(plug, path, kNotWritten);
    return std::nullopt;
}

BankFailure saveDefaultBank(Plug& plug)
{
    const std::filesystem::path& path = plug.getDefaultBankPath();
    if (!os::makeFolder(path.parent_path()))
        return alertAbout(plug, path, kNotWritten);
    return saveBank(plug, path);
}

BankFailure loadBank(Plug& plug, const std::filesystem::path& path)
{
    const auto bytes = os::readFile(path, kMaxStateSize);
    if (!bytes)
        return alertAbout(plug, path, kNotRead);
    // Passes the same `false` as `saveBank`, so that both sides mean the same kind of chunk.
    if (!plug.setChunk(*bytes, false))
        return alertAbout(plug, path, kNoBank);
    return std::nullopt;
}

} // namespace kelvanor
