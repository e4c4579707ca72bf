/*
 * Builds an insert whose settings follow from its number, and puts its state, mode and editor
 * through the changes of a session.
 */
#include "system/validation/Insert.h"

#include <utility>

namespace kelvanor::test {

namespace {

host::InstanceOptions optionsOf(int number)
{
    // Number 7, for example, gives mono, 96000 Hz and Echo::kImmediate.
    constexpr std::array kRates{48000.0f, 44100.0f, 96000.0f, 48000.0f, 192000.0f};
    constexpr std::array kEchoes{host::Echo::kImmediate, host::Echo::kDeferred, host::Echo::kNoAutomation};
    return {number % 4 == 3 ? AAX_Stem::kMono : AAX_Stem::kStereo, kRates[number % kRates.size()],
            kEchoes[number / 2 % kEchoes.size()]};
}

} // namespace

Insert::Insert(const host::Library& library, int number, double speed)
    : random(number), mode(number), plugIn(library, optionsOf(number)), thread(plugIn, number, speed)
{
    showAnalyser(plugIn, number % kEditorPages);
    automateAll(plugIn, random, {"Bypass", "Master Bypass"});
    nextMode();
    saved = Project::of(plugIn);
    reopenEditor();
}

void Insert::automate()
{
    automateOne(plugIn, random, {"Mode"});
    plugIn.takeEvents(); // Or they would pile up, and look like a leak of the plug-in's.
}

void Insert::nextMode()
{
    plugIn.set("Mode", processMode(mode++ % kProcessModes));
}

void Insert::swapState()
{
    // The current state is read before the old one is loaded, so two calls in a row end where they
    // began.
    std::exchange(saved, Project::of(plugIn)).restore(plugIn);
}

void Insert::reopenEditor()
{
    // emplace destroys the old window before it makes the new one.
    editor.emplace(plugIn);
}

} // namespace kelvanor::test
