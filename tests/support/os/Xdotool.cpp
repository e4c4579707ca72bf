/*
 * Runs a command of the machine by writing it into a shell script in a scratch folder, then
 * handles messages until the script leaves a file named "done" or "failed" there.
 */
#include "support/os/Xdotool.h"

#include "support/ScratchFolder.h"
#include "support/os/MessageLoop.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace kelvanor::test {

namespace {

// Within single quotes the shell expands nothing. A quote in the word closes them, is escaped and
// opens them again: it's becomes 'it'\''s'. The space at the end parts the words.
std::string quotedForShell(const std::string& word)
{
    std::string quoted = "'";
    for (const char character : word)
        quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    return quoted + "' ";
}

} // namespace

bool hasVirtualDisplay()
{
    return std::getenv("KELVANOR_VIRTUAL_DISPLAY") != nullptr;
}

void runOnVirtualDisplay(const std::vector<std::string>& command)
{
    if (!hasVirtualDisplay())
        throw std::runtime_error("this test needs scripts/wine.sh --session");

    std::string line;
    for (const std::string& word : command)
        line += quotedForShell(word);

    // Wine starts a program of the machine but gives no handle to wait on, so the script leaves a mark.
    const ScratchFolder folder;
    // The unnamed stream closes at the end of this statement, so the script is complete before the
    // shell starts.
    std::ofstream(folder / "script", std::ios::binary)
        << "if " << line << "; then : >done; else : >failed; fi\n";
    std::wstring arguments = L"sh script";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const auto exists = [&](const char* mark) { return std::filesystem::exists(folder / mark); };
    if (CreateProcessW(L"Z:\\bin\\sh", arguments.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       folder.path().c_str(), &startup, &process))
        runMessageLoopUntil([&] { return exists("done") || exists("failed"); });
    // Also true when the shell did not start, as neither mark exists then.
    if (!exists("done"))
        throw std::runtime_error("could not run " + line);
}

} // namespace kelvanor::test
