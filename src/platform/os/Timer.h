#pragma once

#include <chrono>

namespace kelvanor::os {

/// Calls a function again and again from the message loop of the thread that made it, modal loops included.
/// Ticks that the loop was too busy for are dropped.
///
/// Any thread may destroy it, and so may its own callback. Destruction does not wait for a call that another
/// thread has already begun, so it is safe under a lock that the callback takes. That is also why the
/// callback is a plain function: it has no state that could go from under it.
class Timer {
public:
    using Callback = void (*)();

    /// Windows runs no timer faster.
    static constexpr std::chrono::milliseconds kShortestPeriod{10};

    Timer(std::chrono::milliseconds period, Callback callback);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

private:
    Callback callback;
    [[maybe_unused]] void* handle = nullptr;
};

} // namespace kelvanor::os
