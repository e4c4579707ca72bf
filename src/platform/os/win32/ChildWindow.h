#pragma once

#include "platform/os/WindowPeer.h"
#include "platform/os/win32/Dialogs.h"
#include "platform/os/win32/EditControl.h"

namespace kelvanor::os::win32 {

class ChildWindow final : public WindowPeer {
public:
    void open(HWND parent, Size size, WindowDelegate& listener);

    /// Nothing for a message that is left to the system.
    std::optional<LRESULT> handle(UINT message, WPARAM wParam, LPARAM lParam);

    void invalidate(const Rect& area) override;
    void paintNow() override;
    MouseEvent mouseState() const override;
    std::optional<int> runMenu(const Menu& menu) override;
    std::optional<std::filesystem::path> runFileDialog(const FileDialog& dialog) override;
    void runAlert(const Alert& alert) override;
    void openTextField(const TextField& field) override;
    std::optional<std::string> closeTextField() override;

private:
    void resize() override;
    void setCapture(bool captured) override;
    void destroy() override;

    /// Whether the message was input, and has been dealt with.
    bool handleInput(UINT message, WPARAM wParam, LPARAM lParam);
    bool handleButton(UINT message, const MouseEvent& event);
    void handleWheel(WPARAM wParam, LPARAM lParam);
    bool handleKey(UINT message, WPARAM wParam, LPARAM lParam);
    void paintInvalid();
    void paint(HDC context, const Rect& area);
    Point fromScreen(Point position) const;

    HWND window = nullptr;
    bool menuOpen = false;
    bool passingWheelOn = false;
    Dialogs dialogs;
    std::unique_ptr<EditControl> edit;
};

} // namespace kelvanor::os::win32
