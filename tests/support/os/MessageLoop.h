#pragma once

#include <chrono>
#include <functional>

namespace kelvanor::test {

/// Runs this thread's message loop until `condition` holds; false if `patience` runs out first. Time is real
/// on Windows and simulated when headless.
bool runMessageLoopUntil(const std::function<bool()>& condition,
                         std::chrono::milliseconds patience = std::chrono::seconds(20));

inline void runMessageLoopFor(std::chrono::milliseconds duration)
{
    runMessageLoopUntil([] { return false; }, duration);
}

} // namespace kelvanor::test
