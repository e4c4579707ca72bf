/*
 * Advances simulated time by a millisecond between checks of the condition.
 */
#include "support/os/MessageLoop.h"

#include "platform/os/headless/MessageLoop.h"

namespace kelvanor::test {

bool runMessageLoopUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience)
{
    constexpr std::chrono::milliseconds kStep{1};
    for (; !condition(); patience -= kStep) {
        // A patience of 2 ms allows three checks, at 0, 1 and 2 ms.
        if (patience < kStep)
            return false;
        os::headless::advance(kStep);
    }
    return true;
}

} // namespace kelvanor::test
