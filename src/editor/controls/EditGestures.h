#pragma once

#include "editor/controls/ParamChange.h"
#include "plug/PlugParam.h"

#include <array>
#include <optional>

namespace kelvanor {

class Plug;

/// The editor's one way to change parameters. It sees to it that every change lies inside a gesture on its
/// own parameter, without which a host would not record it and Undo would not know it.
///
/// A control holds the gestures that it begins. Any other parameter that changes meanwhile, such as a linked
/// one, is carried along: its gesture ends with the last that is held. Every index must name a parameter.
/// [control thread]
class EditGestures {
public:
    explicit EditGestures(Plug& owner) : plug(owner) {}

    void hold(int index);
    void release(int index);

    /// While nothing is held, this is a gesture of its own.
    void apply(ParamChange change);

    /// The values to reckon the next change from: what was last sent in the open gestures, and otherwise the
    /// plug-in's. Those lag behind while a host is still echoing the earlier steps of a drag.
    ParamValues values() const;
    /// All values have been replaced, by a program, a snapshot or a loaded state.
    void forgetSentValues();

private:
    enum class State { kIdle, kHeld, kCarried };

    struct Gesture {
        State state = State::kIdle;
        std::optional<float> sent;
    };

    void endCarried();

    Plug& plug;
    std::array<Gesture, kNumParams> gestures;
};

} // namespace kelvanor
