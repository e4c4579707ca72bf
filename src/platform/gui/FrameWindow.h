#pragma once

#include "platform/gui/CView.h"
#include "platform/gui/DirtyRegion.h"
#include "platform/os/Window.h"

#include <optional>

namespace kelvanor {

/// Stands between a frame and the system: keeps the picture that the window shows, follows the pointer, and
/// turns the window's events into calls on the views. [control thread]
class FrameWindow final : private os::WindowDelegate {
public:
    FrameWindow(CFrame& owner, void* parent);

    /// Null once closed.
    os::Window* getSystemWindow() { return window ? &*window : nullptr; }
    void close() { window.reset(); }
    /// Follows the frame's size.
    void resize();

    const CBitmap& getPicture() const { return *picture; }
    void invalidate(const CRect& rect);
    /// Brings the picture and the window up to date.
    void repaint();

    bool turnWheel(const os::MouseEvent& event, float distance);
    /// Takes the drag and the hover from `view` and from whatever lies in it.
    void release(const CView& view);

private:
    class Event;

    os::FrameBuffer onPaint(const os::Rect& area) override;
    bool onMouseDown(const os::MouseEvent& event) override;
    void onMouseMove(const os::MouseEvent& event) override;
    void onMouseUp(const os::MouseEvent& event) override;
    void onCaptureLost() override;
    void onMouseLeave() override;
    void onWheel(const os::MouseEvent& event, int notches) override;
    bool onKeyDown(const os::KeyEvent& event) override;
    bool onKeyUp(const os::KeyEvent& event) override;
    void onTextFieldEnd(const std::string& text, os::TextFieldEnd end) override;

    void render();
    void hover(CView* view, const os::MouseEvent& event);

    CFrame& frame;
    std::unique_ptr<CBitmap> picture;
    DirtyRegion stale;
    bool rendering = false;
    int runningEvents = 0;
    CPoint pointer;
    CView* hovered = nullptr;
    std::optional<os::Window> window;
};

} // namespace kelvanor
