#pragma once

#include "plug/PlugParam.h"

#include <string>
#include <string_view>

namespace kelvanor {

/// A program, or an A/B snapshot, whose name is never shown.
struct PlugProgram {
    static constexpr int kMaxNameLength = 23;

    std::string name = "None";
    ParamValues values = normalizedValues(kParamDefaults);

    /// Keeps the first `kMaxNameLength` characters, and never half of one.
    void rename(std::string_view text);
};

} // namespace kelvanor
