#include "editor/controls/Rescale.h"

#include <cmath>

namespace kelvanor {
namespace {

/// A band that starts at an end of its range gathers rounding errors on the way out, and must still be let
/// back.
constexpr double kSlack = 1e-4;

double realValue(int index, float normalized)
{
    return normalizedToReal(normalized, kParamDefaults[index].range);
}

bool fits(double value, const ParamRange& range)
{
    return value >= range.min - kSlack * std::abs(range.min) && value <= range.max + kSlack * range.max;
}

} // namespace

std::optional<ParamChanges> rescaleBands(ParamChange move, const ParamValues& values)
{
    const double factor = realValue(move.index, move.value);
    if (factor == 0)
        return std::nullopt;
    const double ratio = realValue(move.index, values[move.index]) / factor;
    // From a Scale of 0 every curve is flat, and there is none to keep: the stored gains would all go to 0.
    if (ratio == 0)
        return std::nullopt;

    ParamChanges changes;
    for (const int index : move.index == kScale ? bandGainParams : bandFrequencyParams) {
        const ParamRange& range = kParamDefaults[index].range;
        const double rescaled = realValue(index, values[index]) * ratio;
        if (!fits(rescaled, range))
            return std::nullopt;
        changes.push_back({index, realToNormalized(static_cast<float>(rescaled), range)});
    }
    return changes;
}

} // namespace kelvanor
