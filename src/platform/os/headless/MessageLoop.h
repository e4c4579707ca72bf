#pragma once

// The headless system's one message loop and one clock, which a program shares with every library that it
// loads. Nothing happens by itself: time passes, timers fire and windows are painted inside `advance`.

#include <chrono>

namespace kelvanor::os::headless {

/// Runs the loop for `duration` on the calling thread: every timer fires at each moment that it is due, and
/// what is invalid is painted. It may be called from inside a callback, as a modal loop would.
void advance(std::chrono::milliseconds duration);

/// In real time the clock runs by itself and `advance` sleeps. Otherwise, as at first, the clock stands
/// still between calls and `advance` takes no longer than its callbacks.
void setRealTime(bool realTime);

/// What is alive in the process, for finding leaks.
struct Census {
    int windows = 0;
    int timers = 0;
    int hooks = 0;
    int oleSessions = 0;

    bool operator==(const Census&) const = default;
};

/// [any thread]
Census census();

/// [any thread]
bool isCursorVisible();

} // namespace kelvanor::os::headless
