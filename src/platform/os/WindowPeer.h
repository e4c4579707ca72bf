#pragma once

#include "platform/os/WindowDelegate.h"

#include <memory>
#include <optional>

namespace kelvanor::os {

/// The back end's half of a `Window`. This base turns a back end's raw events into what `WindowDelegate`
/// promises, so that drags and prompts follow the same rules on every system. [control thread]
///
/// The delegate may close the window from any call. Whoever reports an event or runs a prompt therefore holds
/// a reference to the peer meanwhile, and a closed peer reports nothing more.
class WindowPeer : public std::enable_shared_from_this<WindowPeer> {
public:
    /// Supplied by the back end. Without a usable parent the peer is closed from the start.
    static std::shared_ptr<WindowPeer> create(void* parent, Size size, WindowDelegate& delegate);

    virtual ~WindowPeer() = default;

    bool isOpen() const { return delegate != nullptr; }
    void close();

    Size size() const { return extent; }
    void setSize(Size size);
    bool isPainting() const { return painting; }
    bool isDragging() const { return dragButton != 0; }

    /// A prompt takes the mouse, and swallows the release of a button that is down.
    void beginPrompt();

    // What the back end does. Only an open peer is asked.
    virtual void invalidate(const Rect& area) = 0;
    virtual void paintNow() = 0;
    virtual MouseEvent mouseState() const = 0;
    virtual std::optional<int> runMenu(const Menu& menu) = 0;
    virtual std::optional<std::filesystem::path> runFileDialog(const FileDialog& dialog) = 0;
    virtual void runAlert(const Alert& alert) = 0;
    virtual void openTextField(const TextField& field) = 0;
    virtual std::optional<std::string> closeTextField() = 0;

    // What the back end reports.
    /// Empty when there is nothing to show.
    FrameBuffer reportPaint(const Rect& area);
    void reportPress(Buttons button, const MouseEvent& event);
    void reportMove(const MouseEvent& event);
    void reportRelease(Buttons button, const MouseEvent& event);
    void reportCaptureLost();
    void reportLeave();
    void reportWheel(const MouseEvent& event, int notches);
    bool reportKey(const KeyEvent& event, bool down);
    void reportTextFieldEnd(TextFieldEnd end);

protected:
    /// Opens the peer, once the back end's window stands.
    void attach(WindowDelegate& listener, Size size);

    virtual void resize() = 0;
    virtual void setCapture(bool captured) = 0;
    /// Ends any prompt and removes the window. Called once.
    virtual void destroy() = 0;

private:
    void endDrag();
    void leaveIfOutside();

    WindowDelegate* delegate = nullptr;
    Size extent;
    Buttons dragButton = 0;
    unsigned promptsRun = 0;
    bool hovering = false;
    bool painting = false;
};

} // namespace kelvanor::os
