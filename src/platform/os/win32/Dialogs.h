#pragma once

#include "platform/os/Prompts.h"

#include <windows.h>

#include <optional>
#include <vector>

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

    /// Null unless a dialog is running.
    HWND owner = nullptr;
    /// The system does not tell us a dialog's window, so ours are those that were not there before.
    std::vector<HWND> dialogsBefore;
};

} // namespace kelvanor::os::win32
