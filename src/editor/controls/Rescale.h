#pragma once

#include "editor/controls/ParamChange.h"
#include "plug/PlugParam.h"

#include <optional>

namespace kelvanor {

/// The band gains that leave the curve as it is when Scale makes `move`, or the band frequencies when Shift
/// does. Nothing if one of them would leave its range, since clamping would lose it for the way back, nor if
/// Scale moves from 0.
std::optional<ParamChanges> rescaleBands(ParamChange move, const ParamValues& values);

} // namespace kelvanor
