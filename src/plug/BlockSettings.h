#pragma once

#include "plug/Meters.h"

namespace kelvanor {

/// The values of `kStereoMode`: which channel the equaliser works on.
enum class StereoMode { kStereo, kMid, kSide, kLeft, kRight };

/// What a solo does to the channel that the equaliser leaves alone.
enum class SoloMode {
    kOff,
    kSelect, ///< The equalised channel is heard on both sides.
    kMute,   ///< The other one is silent.
};

/// All that the audio thread knows of parameters and preferences, the bands aside. It travels whole, and
/// holds for a whole call.
struct BlockSettings {
    bool bypassed = false;
    double outputGain = 1;
    StereoMode stereoMode = StereoMode::kStereo;
    SoloMode solo = SoloMode::kOff;

    bool metersPre = false; ///< They read the signal before the equaliser.
    bool analyserPre = false;
    MeterBallistics ballistics;
    double clipThreshold = 1;
};

} // namespace kelvanor
