#include "platform/os/Clock.h"

#include <windows.h>

#include <cstdlib>

namespace kelvanor::os {

std::chrono::milliseconds monotonicTime()
{
    // The system's tick count moves in steps of 16 ms, too coarse to pace 30 or 40 updates a second, and the
    // standard clocks would bring in the thread library that RuntimeThreads.cpp keeps out.
    LARGE_INTEGER count;
    LARGE_INTEGER perSecond;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&perSecond);
    const auto [seconds, rest] = std::lldiv(count.QuadPart, perSecond.QuadPart);
    return std::chrono::seconds(seconds) + std::chrono::milliseconds(rest * 1000 / perSecond.QuadPart);
}

} // namespace kelvanor::os
