/*
 * Holds the state of a window without a screen: `HostWindow` sends it input and reads its picture,
 * focus and text field, and the overrides do the back end's part for `WindowPeer`.
 */
#pragma once

#include "platform/os/WindowPeer.h"
#include "platform/os/headless/HostWindow.h"

#include <deque>

namespace kelvanor::os::headless {

/// A window that is shown in memory, and whose prompts its `HostWindow` answers.
class ChildWindow final : public WindowPeer {
public:
    void open(HostWindow& parent, Size size, WindowDelegate& listener);

    bool isChildOf(const HostWindow& window) const { return host == &window; }
    const Picture& picture() const { return shown; }
    std::vector<Rect> takeRepainted();

    void invalidate(const Rect& area) override;
    void paintNow() override;
    MouseEvent mouseState() const override;
    std::optional<int> runMenu(const Menu& menu) override;
    std::optional<std::filesystem::path> runFileDialog(const FileDialog& dialog) override;
    void runAlert(const Alert& alert) override;
    void openTextField(const TextField& field) override { textField = field; }
    std::optional<std::string> closeTextField() override;

    // Set while a field is open; `HostWindow::typeText` changes its text in place.
    std::optional<TextField> textField;
    bool hasFocus = false;

private:
    void resize() override;
    // There is no real mouse to capture; `HostWindow` goes by `isDragging` instead.
    void setCapture(bool) override {}
    void destroy() override;
    void show(const FrameBuffer& buffer, const Rect& area);

    template <typename Request, typename Answer>
    Answer ask(const Request& request, std::vector<Request>& record,
               const std::function<Answer(const Request&)>& user);

    // Not owned; null before `open` and after `destroy`.
    HostWindow* host = nullptr;
    Picture shown;
    // No area in it covers another.
    std::vector<Rect> invalid;
    std::deque<Rect> repainted;
};

} // namespace kelvanor::os::headless
