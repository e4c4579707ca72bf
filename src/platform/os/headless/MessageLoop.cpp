#include "platform/os/headless/MessageLoop.h"

#include "platform/os/Clock.h"
#include "platform/os/OleSession.h"
#include "platform/os/Timer.h"
#include "platform/os/headless/ChildWindow.h"
#include "platform/os/headless/Desktop.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace kelvanor::os {

using std::chrono::milliseconds;

namespace {

/// The clock and the timers that it drives. [any thread]
class Schedule {
public:
    milliseconds now() const
    {
        const std::lock_guard lock(mutex);
        return reading();
    }

    void setRealTime(bool enabled)
    {
        const std::lock_guard lock(mutex);
        base = reading();
        runningSince = enabled ? std::optional(std::chrono::steady_clock::now()) : std::nullopt;
    }

    void add(const Timer& timer, milliseconds period, Timer::Callback callback)
    {
        const std::lock_guard lock(mutex);
        entries.push_back({&timer, callback, period, reading() + period});
    }

    void remove(const Timer& timer)
    {
        const std::lock_guard lock(mutex);
        std::erase_if(entries, [&](const Entry& entry) { return entry.timer == &timer; });
    }

    int timerCount() const
    {
        const std::lock_guard lock(mutex);
        return static_cast<int>(entries.size());
    }

    /// Lets time pass until a timer is due, and returns its callback; null once `end` has come first.
    Timer::Callback waitForTimer(milliseconds end)
    {
        std::unique_lock lock(mutex);
        for (;;) {
            const auto next = std::ranges::min_element(entries, {}, &Entry::due);
            const bool fires = next != entries.end() && next->due <= end;
            const milliseconds time = reading();
            const milliseconds wait = (fires ? next->due : end) - time;
            if (wait <= milliseconds::zero()) {
                if (!fires)
                    return nullptr;
                next->due = time + next->period;
                return next->callback;
            }
            if (runningSince) {
                // Another thread may add or remove timers meanwhile, so the loop looks again.
                lock.unlock();
                std::this_thread::sleep_for(wait);
                lock.lock();
            } else {
                base += wait;
            }
        }
    }

private:
    struct Entry {
        const Timer* timer;
        Timer::Callback callback;
        milliseconds period;
        milliseconds due;
    };

    milliseconds reading() const
    {
        if (!runningSince)
            return base;
        return base + std::chrono::floor<milliseconds>(std::chrono::steady_clock::now() - *runningSince);
    }

    mutable std::mutex mutex;
    /// Starts beyond 32 bits, as a machine's does after seven weeks, so that a narrow tick shows in tests.
    milliseconds base = std::chrono::days(50);
    std::optional<std::chrono::steady_clock::time_point> runningSince;
    std::vector<Entry> entries;
};

// Made when this library loads, so it outlives the static objects of all who use it.
Schedule schedule;
std::atomic<int> oleSessions = 0;

void paintWindows()
{
    for (const auto& window : headless::Desktop::instance().windows())
        window->paintNow();
}

} // namespace

milliseconds monotonicTime()
{
    return schedule.now();
}

Timer::Timer(milliseconds period, Callback callback) : callback(callback)
{
    schedule.add(*this, std::max(period, kShortestPeriod), this->callback);
}

Timer::~Timer()
{
    schedule.remove(*this);
}

OleSession::OleSession()
{
    ++oleSessions;
}

OleSession::~OleSession()
{
    --oleSessions;
}

void headless::advance(milliseconds duration)
{
    const milliseconds end = schedule.now() + duration;
    paintWindows();
    while (const Timer::Callback callback = schedule.waitForTimer(end)) {
        callback();
        paintWindows();
    }
}

void headless::setRealTime(bool realTime)
{
    schedule.setRealTime(realTime);
}

headless::Census headless::census()
{
    const Desktop& desktop = Desktop::instance();
    return {.windows = static_cast<int>(desktop.windows().size()),
            .timers = schedule.timerCount(),
            .hooks = desktop.isHookInstalled() ? 1 : 0,
            .oleSessions = oleSessions};
}

} // namespace kelvanor::os
