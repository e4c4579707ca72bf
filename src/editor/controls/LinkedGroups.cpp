/*
 * Keeps each parameter's group and works out how the other grouped parameters follow when one
 * moves.
 */
#include "editor/controls/LinkedGroups.h"

#include <algorithm>

namespace kelvanor {

void LinkedGroups::toggle(int index, Group group)
{
    groups[index] = groups[index] == group ? Group::kNone : group;
}

ParamChanges LinkedGroups::followersOf(ParamChange move, const ParamValues& values) const
{
    const auto direction = [this](int index) { return static_cast<float>(groups[index]); };
    // An inverse mover going from 0.5 to 0.6 gives -0.1, so inverse followers rise by 0.1 and
    // linked ones fall by it; an ungrouped mover gives 0 and no followers.
    const float delta = direction(move.index) * (move.value - values[move.index]);

    ParamChanges followers;
    for (int index = 0; index < kNumParams; ++index) {
        const float step = direction(index) * delta;
        if (index != move.index && step != 0)
            followers.push_back({index, std::clamp(values[index] + step, 0.0f, 1.0f)});
    }
    return followers;
}

} // namespace kelvanor
