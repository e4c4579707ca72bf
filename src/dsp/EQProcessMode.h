#pragma once

namespace kelvanor {

enum EQProcessMode : int {
    kModeDigital,       ///< The recursive bands.
    kModeDigitalPlus,   ///< The same, and a short kernel that corrects their magnitude.
    kModeMinimumPhase,  ///< One long kernel with the prototypes' magnitude, and no delay.
    kModeAnaloguePhase, ///< With their magnitude and phase, delayed by half its length.
    kModeLinearPhase,   ///< With their magnitude and no phase, delayed by half its length.
};

} // namespace kelvanor
