#pragma once

#include "plug/PlugParam.h"

namespace kelvanor {

class EQBank;
struct CoreSettings;

/// Gives each of the nine bands what the parameters ask of it. `listenedBand`, unless it is `kNoBand`, is
/// heard alone, as a filter that passes what it would change. The sound follows at the bank's next design.
/// [control thread]
void refreshBands(EQBank& bank, const ParamTable& params, const CoreSettings& settings, int listenedBand);

} // namespace kelvanor
