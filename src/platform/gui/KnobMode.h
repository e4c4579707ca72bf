#pragma once

namespace kelvanor {

enum KnobMode {
    /// A knob turns to face the pointer.
    kCircularMode = 0,
    /// A knob turns by as much as the pointer goes up and right.
    kLinearMode = 2,
};

} // namespace kelvanor
