#pragma once

#include "plug/ParamTaper.h"
#include "plug/Tags.h"

#include <array>
#include <string_view>

namespace kelvanor {

struct PlugParam {
    std::string_view name;
    std::string_view label; ///< A unit, or the choices as one text.
    float value = 0;        ///< In the label's unit, before Scale or Shift.
    ParamRange range;
    float normalized = realToNormalized(value, range);

    void setNormalized(float newValue)
    {
        normalized = newValue;
        value = normalizedToReal(newValue, range);
    }
};

using ParamTable = std::array<PlugParam, kNumParams>;

/// Every parameter at its default.
extern const ParamTable kParamDefaults;

/// Every parameter's normalised value.
using ParamValues = std::array<float, kNumParams>;

ParamValues normalizedValues(const ParamTable& table);

} // namespace kelvanor
