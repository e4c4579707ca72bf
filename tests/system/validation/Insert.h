#pragma once

#include "host/EditorWindow.h"
#include "system/validation/AudioThread.h"
#include "system/validation/Automation.h"

namespace kelvanor::test {

/// An instance in a busy session: its audio runs on a thread of its own and its editor is open.
/// [control thread]
class Insert {
public:
    /// `number` chooses the format, the host's echo, the editor's page and the first process mode.
    Insert(const host::Library& library, int number, double speed = 1);

    /// Moves one parameter, though not the mode.
    void automate();

    void nextMode();

    /// Saves the state, and loads that which was saved before.
    void swapState();

    void reopenEditor();

    host::Instance& instance() { return plugIn; }
    AudioThread& audio() { return thread; }

private:
    Random random;
    int mode;
    host::Instance plugIn;
    Project saved;
    std::optional<host::EditorWindow> editor;
    AudioThread thread;
};

} // namespace kelvanor::test
