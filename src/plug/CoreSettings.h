#pragma once

#include "plug/BlockSettings.h"

#include <optional>

namespace kelvanor {

class GlobalSettings;

/// The twelve preferences that act in the core and not in the editor, as what they mean.
struct CoreSettings {
    bool numberFormatSimple = false;
    bool showTrueQ = false;
    bool recallAutomates = true;

    int fftUpdateRate = 10; ///< Rebuilds of the long kernel a second.
    int delayLength = 0;    ///< Half the long kernel: the latency of the modes that have any.

    MeterType meterType = kMeterDigital;
    double clipThreshold = 1;
    bool analyserFollowsMeters = false;
    bool analyserPre = false; ///< Unless it follows the meters.
    SoloMode soloMode = SoloMode::kSelect;

    std::optional<float> autoListenGain; ///< dB, in place of the band's own while one is listened to.
    std::optional<float> autoListenQ;
    bool autoListenIgnoresQ = false;

    static CoreSettings read(const GlobalSettings& store);
};

} // namespace kelvanor
