#include "platform/os/Resources.h"
#include "platform/os/Timer.h"

#include <optional>
#include <string>

using namespace kelvanor;

namespace {

int ticks = 0;
std::optional<os::Timer> timer;

} // namespace

#pragma GCC visibility push(default)
extern "C" {

void readSample(std::string& text)
{
    text = os::findTextResource("sample", "json");
}

/// Starts the timer, and leaves it for the module's unloading to stop.
int countTicks()
{
    if (!timer)
        timer.emplace(os::Timer::kShortestPeriod, [] { ++ticks; });
    return ticks;
}
}
#pragma GCC visibility pop
