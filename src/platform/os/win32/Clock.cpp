#include "platform/os/Clock.h"

namespace kelvanor::os {

std::chrono::milliseconds monotonicTime()
{
    // The system's tick count moves in steps of 16 ms, too coarse to pace 30 or 40 updates a second.
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace kelvanor::os
