#pragma once

// What the knobs and the texts have in common.

namespace kelvanor {

/// What a notch of the wheel adds to the value, for each unit of the control's wheel increment.
inline constexpr float kValuePerNotch = 0.01f;

/// How a control tells its listener that the pointer is over its band.
struct HoverReport {
    /// What is reported on leaving.
    static constexpr float kLeft = -1;

    /// 0 for a control that reports nothing.
    int tag = 0;
    /// What is reported on entering.
    float value = 0;
};

} // namespace kelvanor
