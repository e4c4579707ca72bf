#pragma once

#include "plug/PlugParam.h"

namespace kelvanor {

class EQBank;
struct CoreSettings;

/// Gives each of the nine bands what the parameters ask of it. `listenedBand`, unless it is `kNoBand`, is
/// heard alone, as a filter that passes what it would change. The sound follows at the bank's next design.
/// [control thread]
void refreshBands(EQBank& bank, const ParamTable& params, const CoreSettings& settings, int listenedBand);

/// The frequency that a parametric band runs at, with its own `hz` moved by Shift: within the band's range,
/// though the stored value keeps where Shift took it. [any thread]
float shiftedFrequency(float hz, float shiftPercent);

} // namespace kelvanor
