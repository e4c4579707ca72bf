#pragma once

#include "platform/os/WindowDelegate.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kelvanor::os {

class WindowPeer;

/// A child window, at the top left of its parent, that shows a software frame buffer. [control thread]
///
/// Menus, file dialogs and alerts run a modal loop, in which timers fire and anything may happen. If the
/// window is destroyed in there, the loop ends as cancelled, and the caller has to know that it has gone.
class Window {
public:
    /// `parent` is an HWND, or a `headless::HostWindow::handle`. Without a usable parent, or once the parent
    /// has been destroyed, the window shows nothing, reports nothing and cancels every prompt.
    Window(void* parent, Size size, WindowDelegate& delegate);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Leaves the parent alone, and invalidates everything.
    void setSize(Size size);
    /// Has the message loop paint `area` soon.
    void invalidate(const Rect& area);
    /// Paints what is invalid before it returns. Does nothing inside `onPaint`.
    void paintNow();

    /// Where the pointer is now, in this window's coordinates, and what is held down.
    MouseEvent mouseState() const;

    /// The index of the chosen item, separators counted; nothing if cancelled.
    std::optional<int> runMenu(const Menu& menu);
    /// Nothing if cancelled. Saving asks before it answers with a file that exists.
    std::optional<std::filesystem::path> runFileDialog(const FileDialog& dialog);
    void runAlert(const Alert& alert);

    /// Returns at once; the delegate hears the end. A field that is open already is closed first.
    void openTextField(const TextField& field);
    /// Closes the field without telling the delegate, and returns its text; nothing if none was open.
    std::optional<std::string> closeTextField();

private:
    /// Shared with the calls that are running on it, so that they can outlive this object.
    std::shared_ptr<WindowPeer> peer;
};

} // namespace kelvanor::os
