/*
 * Pumps the calling thread's messages in real time until the condition holds or the deadline
 * passes.
 */
#include "support/os/MessageLoop.h"

#include <windows.h>

namespace kelvanor::test {

bool runMessageLoopUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience)
{
    constexpr DWORD kPollMilliseconds = 5;
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        if (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            // Sleeps until a message arrives, but no longer than 5 ms, since the condition may
            // change without one.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMilliseconds, QS_ALLINPUT);
        }
    }
    return true;
}

} // namespace kelvanor::test
