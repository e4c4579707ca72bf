#pragma once

#include "platform/os/Input.h"
#include "platform/os/Prompts.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvanor::os::headless {

class ChildWindow;

/// Pixels as 0x00RRGGBB, top row first.
struct Picture {
    Size size;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(Point p) const { return pixels.at(static_cast<std::size_t>(p.y) * size.width + p.x); }
    bool operator==(const Picture&) const = default;
};

/// A top-level window to open a `Window` in, and the user who sits before it. Points are in the child's
/// coordinates, and without a child input goes nowhere. Use it on the thread that runs the message loop.
class HostWindow {
public:
    /// Where every host window lies on the screen; not at 0, 0, so that mixed-up coordinates show.
    static constexpr Point kOrigin{200, 100};

    HostWindow();
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    void* handle() { return this; }
    bool hasChild() const { return child() != nullptr; }
    Size childSize() const;

    /// What the child shows, once what is invalid has been painted.
    Picture picture();
    /// Paints what is invalid, and returns the areas painted since the last call (the latest 4096 at most).
    std::vector<Rect> takeRepainted();

    /// `buttons` is one mouse button, with any modifier keys and `kDoubleClick`. A press or a release
    /// somewhere else moves the pointer there first.
    void mouseDown(Point position, Buttons buttons = kLeftButton);
    void mouseUp(Point position, Buttons buttons = kLeftButton);
    /// The mouse buttons that are down come with it by themselves. Outside the child, the pointer leaves.
    void mouseMove(Point position, Buttons modifiers = 0);
    void click(Point position, Buttons buttons = kLeftButton);
    void doubleClick(Point position, Buttons buttons = kLeftButton);
    void drag(Point from, Point to, Buttons buttons = kLeftButton);
    /// Reaches the child through the hook, or if it has been clicked and so has the focus.
    void wheel(Point position, int notches, Buttons modifiers = 0);
    /// Another window takes the mouse, and with it the releases of the buttons that are down.
    void loseCapture();
    bool isCaptured() const;

    /// Whether the child took the key. An open text field takes all, and ends on Return and Escape.
    bool keyDown(const KeyEvent& event);
    bool keyUp(const KeyEvent& event);

    /// The open text field, with its present text.
    std::optional<TextField> textField() const;
    /// Replaces the open field's text and stays in it; false if none is open.
    bool typeText(std::string_view text);
    /// Replaces the open field's text and leaves it; false if none is open.
    bool enterText(std::string_view text, TextFieldEnd end = TextFieldEnd::Return);

    /// The user's answers. They run inside the modal loop, so they may advance the clock or close the
    /// window. Where there is none, the user cancels; a separator or a disabled item cannot be chosen.
    std::function<std::optional<int>(const Menu&)> onMenu;
    std::function<std::optional<std::filesystem::path>(const FileDialog&)> onFileDialog;
    std::function<void(const Alert&)> onAlert;

    /// Sets `onMenu` to choose the first item with this title.
    void chooseInMenus(std::string title);
    /// Sets `onFileDialog` to choose this file.
    void chooseInFileDialogs(std::filesystem::path path);

    /// All that the user has been shown, oldest first.
    std::vector<Menu> menus;
    std::vector<FileDialog> fileDialogs;
    std::vector<Alert> alerts;

private:
    /// The newest one, which lies on top.
    std::shared_ptr<ChildWindow> child() const;
    void moveIfElsewhere(Point position, Buttons buttons);
};

} // namespace kelvanor::os::headless
