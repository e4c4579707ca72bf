/*
 * Keeps one gesture state for each parameter and forwards changes to the plug-in inside matching
 * begin and end calls. A change to an idle parameter opens a carried gesture, which stays open
 * until no parameter is held.
 */
#include "editor/controls/EditGestures.h"

#include "plug/Plug.h"

#include <algorithm>
#include <utility>

// Carried gestures go straight to PlugBase, past AutoListen: the band to hear is the one under the hand.

namespace kelvanor {

void EditGestures::hold(int index)
{
    // A parameter that is already carried has its gesture open, so holding it begins no second
    // one.
    if (std::exchange(gestures[index].state, State::kHeld) == State::kIdle)
        plug.beginEdit(index);
}

void EditGestures::release(int index)
{
    if (gestures[index].state != State::kHeld)
        return;
    // This also drops the sent value, so `values` reads the plug-in again for this parameter.
    gestures[index] = {};
    plug.endEdit(index);
    endCarried();
}

void EditGestures::apply(ParamChange change)
{
    Gesture& gesture = gestures[change.index];
    gesture.sent = change.value;
    if (gesture.state == State::kIdle) {
        gesture.state = State::kCarried;
        plug.PlugBase::beginEdit(change.index);
    }
    plug.setParameterAutomated(change.index, change.value);
    endCarried();
}

void EditGestures::endCarried()
{
    // With two parameters held, releasing the first ends nothing that is carried; releasing the
    // second does.
    if (std::ranges::any_of(gestures, [](const Gesture& gesture) { return gesture.state == State::kHeld; }))
        return;

    for (int index = 0; index < kNumParams; ++index) {
        if (gestures[index].state == State::kCarried) {
            gestures[index] = {};
            plug.PlugBase::endEdit(index);
        }
    }
}

ParamValues EditGestures::values() const
{
    ParamValues result;
    for (int index = 0; index < kNumParams; ++index)
        result[index] = gestures[index].sent.value_or(plug.getParameter(index));
    return result;
}

void EditGestures::forgetSentValues()
{
    for (Gesture& gesture : gestures)
        gesture.sent.reset();
}

} // namespace kelvanor
