#pragma once

#include "editor/controls/ParamChange.h"
#include "plug/PlugParam.h"

#include <array>

namespace kelvanor {

/// Two groups of parameters that move together: the mover's own group by the same normalised amount, and the
/// other by the opposite. Every index must name a parameter.
class LinkedGroups {
public:
    /// The number is the group's direction.
    enum class Group { kInverse = -1, kNone = 0, kLinked = 1 };

    /// Puts the parameter into `group`, or into none if it is there already.
    void toggle(int index, Group group);
    Group groupOf(int index) const { return groups[index]; }

    /// Where the other members go from `values` when one makes `move`. Each stops at its own ends.
    ParamChanges followersOf(ParamChange move, const ParamValues& values) const;

private:
    std::array<Group, kNumParams> groups{};
};

} // namespace kelvanor
