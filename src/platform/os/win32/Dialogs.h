#pragma once

#include "platform/os/Prompts.h"

#include <windows.h>

#include <list>
#include <optional>

namespace kelvanor::os::win32 {

/// Runs the system's modal dialogs for a child window, and can cancel them from inside their loops. The
/// system would not: a dialog belongs to the top-level window, and outlives the child.
class Dialogs {
public:
    std::optional<std::filesystem::path> runFileDialog(HWND window, const FileDialog& dialog);
    void runAlert(HWND window, const Alert& alert);
    void cancel();

private:
    template <typename Loop>
    void run(HWND window, Loop loop);

    /// The innermost last; null until its window has been made. The host's own dialogs have the same owner,
    /// and must not be answered in the user's place.
    std::list<HWND> running;
};

} // namespace kelvanor::os::win32
