#pragma once

#include <vector>

namespace kelvanor {

/// A parameter, and the normalised value that it is to have.
struct ParamChange {
    int index = 0;
    float value = 0;
};

using ParamChanges = std::vector<ParamChange>;

} // namespace kelvanor
