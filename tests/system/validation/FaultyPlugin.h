#pragma once

// A second plug-in library, which proves that the checks of a render call can fail. It copies one channel,
// and then commits the fault whose number it was given as its sample rate.

namespace kelvanor::test {

inline constexpr const char* kFaultyPluginFile = "faulty.plugin";

enum class PlantedFault {
    kNone,
    kAllocation,
    kFree,
    kLock,
    kInfinity,
    kSkipsLastSample,
    kWritesBeforeOutput,
    kWritesPastOutput,
    kWritesToInput,
    kLeavesFlushToZero,
};

} // namespace kelvanor::test
