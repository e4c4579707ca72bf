#pragma once

#include <cstdint>

namespace kelvanor {

enum TimeInfoFlag : std::int32_t {
    kTransportPlaying = 0x2,
    kTransportLooping = 0x4,
    kNanoSecondsValid = 0x100,
    kPpqPosValid = 0x200,
    kTempoValid = 0x400,
    kCyclePosValid = 0x1000,
    kTimeSigValid = 0x2000,
};

/// The host's transport at the start of the block being rendered. Musical positions are in quarter notes.
struct VstTimeInfo {
    double samplePos = 0;
    double sampleRate = 0;
    double nanoSeconds = 0;
    double ppqPos = 0;
    double tempo = 0; ///< Beats a minute.
    double cycleStartPos = 0;
    double cycleEndPos = 0;
    std::int32_t timeSigNumerator = 0;
    std::int32_t timeSigDenominator = 0;
    std::int32_t flags = 0; ///< `TimeInfoFlag` bits.
};

} // namespace kelvanor
