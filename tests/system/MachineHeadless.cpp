#include "system/Machine.h"

#include "platform/os/headless/HostWindow.h"
#include "platform/os/headless/MessageLoop.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvanor::test {

int runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& output, const std::filesystem::path& errors)
{
    std::vector<char*> words{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        words.push_back(const_cast<char*>(argument.c_str()));
    words.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t child = 0;
    int status = -1;
    if (posix_spawn(&child, program.c_str(), &files, nullptr, words.data(), environ) == 0)
        waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&files);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool isAnyTimerRunning()
{
    return os::headless::census().timers != 0;
}

Holdings holdings()
{
    // Under AddressSanitizer the heap reads as empty, and the leak check at exit does the counting.
    const auto heap = mallinfo2();
    const auto [windows, timers, hooks, oleSessions] = os::headless::census();
    return {static_cast<std::ptrdiff_t>(heap.uordblks + heap.hblkhd), windows + timers + hooks + oleSessions};
}

std::ptrdiff_t heapBlur()
{
    return 0; // The tests that count the heap run with glibc's per-thread cache turned off.
}

void drag(const host::system::Window& window, os::Point from, os::Point to)
{
    static_cast<os::headless::HostWindow*>(window.handle())->drag(from, to);
}

} // namespace kelvanor::test
