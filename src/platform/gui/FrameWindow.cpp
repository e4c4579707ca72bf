/*
 * Keeps a picture of the frame and repaints it only where it has gone stale. Areas gather in
 * `invalidate`, and `render` draws them into the picture when the system asks for a paint or
 * `repaint` is called. Mouse events run inside an `Event`, first settle which view is hovered,
 * where that matters, and then go to the frame. Handlers may remove views or close the frame, so
 * state is updated before they are called and checked again afterwards.
 */
#include "platform/gui/FrameWindow.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"

namespace kelvanor {
namespace {

/// Where the pointer is said to be once it has left the window: outside every view.
constexpr CPoint kOutside{-1, -1};

constexpr std::pair<os::Key, VirtualKey> kVirtualKeys[] = {{os::Key::Backspace, VirtualKey::kBackspace},
                                                           {os::Key::Tab, VirtualKey::kTab},
                                                           {os::Key::Return, VirtualKey::kReturn},
                                                           {os::Key::Escape, VirtualKey::kEscape},
                                                           {os::Key::Delete, VirtualKey::kDelete},
                                                           {os::Key::Home, VirtualKey::kHome},
                                                           {os::Key::End, VirtualKey::kEnd},
                                                           {os::Key::Left, VirtualKey::kLeft},
                                                           {os::Key::Right, VirtualKey::kRight},
                                                           {os::Key::Up, VirtualKey::kUp},
                                                           {os::Key::Down, VirtualKey::kDown}};

constexpr std::pair<Buttons, KeyModifier> kKeyModifiers[] = {
    {kShift, kKeyShift}, {kControl, kKeyControl}, {kAlt, kKeyAlt}};

VstKeyCode keyCodeOf(const os::KeyEvent& event)
{
    // Space gets its character here, whatever the event carries. Keys outside the table leave
    // `virtualKey` as it was.
    VstKeyCode code{.character = event.key == os::Key::Space ? U' ' : event.character};
    for (const auto& [key, virtualKey] : kVirtualKeys)
        if (key == event.key)
            code.virtualKey = virtualKey;
    for (const auto& [button, modifier] : kKeyModifiers)
        if (event.modifiers & button)
            code.modifiers |= modifier;
    return code;
}

os::Size sizeOf(const CView& view)
{
    return {view.getWidth(), view.getHeight()};
}

} // namespace

/// Brackets one event from the user. Its end may be the end of the frame and of this window.
class FrameWindow::Event {
public:
    // The hold is a member, so it is let go only after the destructor's body, which still needs
    // the window and the frame.
    explicit Event(FrameWindow& target) : window(target), hold(&target.frame) { ++window.runningEvents; }
    ~Event()
    {
        // One that arrives in a modal loop leaves the gestures of the event that it interrupts alone.
        if (--window.runningEvents == 0)
            window.frame.endStrayGestures();
    }

private:
    FrameWindow& window;
    CFrame::Hold hold;
};

FrameWindow::FrameWindow(CFrame& owner, void* parent) : frame(owner)
{
    window.emplace(parent, sizeOf(frame), static_cast<os::WindowDelegate&>(*this));
    // Comes after the window is in place, because `invalidate` drops every area while there is
    // none.
    resize();
}

void FrameWindow::resize()
{
    // The new picture has none of the old one's content, hence the invalidation of the whole frame
    // below.
    picture = std::make_unique<CBitmap>(frame.getWidth(), frame.getHeight());
    if (window)
        window->setSize(sizeOf(frame));
    invalidate(frame.getSize());
}

void FrameWindow::invalidate(const CRect& rect)
{
    const CRect area = rect.intersection(picture->getBounds());
    if (area.empty() || !window)
        return;
    stale.add(area);
    window->invalidate(area);
}

void FrameWindow::repaint()
{
    render();
    if (window)
        window->paintNow();
}

void FrameWindow::render()
{
    // A call that comes from within the drawing returns at once and leaves the work to the outer
    // one.
    if (std::exchange(rendering, true))
        return;
    // Drawing cleans a view, so a dirty one must be drawn whole even if only a corner of it was asked for.
    frame.forEachShownView([](CView& view) {
        // Must run before the areas are taken below, or what it adds would miss this pass.
        if (view.isDirty())
            view.invalid();
    });
    frame.setDirty(false);

    // Taking the list empties it first, so an area that goes stale during the drawing waits for
    // the next pass and does not disturb this loop.
    for (const CRect& area : stale.take()) {
        CDrawContext context(*picture);
        context.fillRect(area);
        frame.drawRect(context, area);
    }
    rendering = false;
}

os::FrameBuffer FrameWindow::onPaint(const os::Rect& /*area*/)
{
    const CFrame::Hold hold(&frame);
    if (!stale.empty())
        render();
    // The buffer points into the picture and is good only until `resize` replaces it.
    return {picture->getPixels().data(), {picture->getWidth(), picture->getHeight()}};
}

void FrameWindow::hover(CView* view, const os::MouseEvent& event)
{
    if (view == hovered)
        return;
    // Cleared before the call, so that a handler that removes this view does not make `release`
    // send a second exit.
    if (CView* const left = std::exchange(hovered, nullptr))
        left->onMouseExited(event.position - left->getOffsetInFrame(), event.buttons);
    // The exit handler may have taken `view` out of the frame.
    if (view && view->isAttached()) {
        // Set before the call, so that `release` can undo it if the view is removed while it is
        // being entered.
        hovered = view;
        view->onMouseEntered(event.position - view->getOffsetInFrame(), event.buttons);
    }
}

void FrameWindow::release(const CView& view)
{
    // Also true when `view` is a container around the dragged view. The drag ends with an ordinary
    // mouse up at the last known point.
    if (const CView* const dragged = frame.getMouseDownView(); dragged && dragged->isWithin(view))
        onCaptureLost();
    if (hovered && hovered->isWithin(view))
        hover(nullptr, {kOutside});
}

bool FrameWindow::onMouseDown(const os::MouseEvent& event)
{
    const Event bracket(*this);
    pointer = event.position;
    hover(frame.getViewAt(pointer, true), event);
    // A press anywhere but on the focused view takes the focus away, before the press itself is
    // delivered.
    if (frame.getFocusView() != hovered)
        frame.setFocusView(nullptr);
    // The hover and focus calls may have closed the frame. A press that needs no further events
    // gives false here too.
    return frame.isOpen() && frame.onMouseDown(pointer, event.buttons) == kMouseEventHandled;
}

void FrameWindow::onMouseMove(const os::MouseEvent& event)
{
    const Event bracket(*this);
    pointer = event.position;
    // During a drag the hover stays where it was, even when the pointer passes over other views.
    if (!frame.getMouseDownView())
        hover(frame.getViewAt(pointer, true), event);
    frame.onMouseMoved(pointer, event.buttons);
}

void FrameWindow::onMouseUp(const os::MouseEvent& event)
{
    const Event bracket(*this);
    pointer = event.position;
    frame.onMouseUp(pointer, event.buttons);
}

void FrameWindow::onCaptureLost()
{
    onMouseUp({pointer});
}

void FrameWindow::onMouseLeave()
{
    const Event bracket(*this);
    hover(nullptr, {kOutside});
}

void FrameWindow::onWheel(const os::MouseEvent& event, int notches)
{
    turnWheel(event, static_cast<float>(notches));
}

bool FrameWindow::turnWheel(const os::MouseEvent& event, float distance)
{
    const Event bracket(*this);
    // Only the modifier keys are passed on, without the mouse buttons that may be down.
    return frame.onWheel(event.position, kMouseWheelAxisY, distance, event.buttons & os::kModifierKeys);
}

bool FrameWindow::onKeyDown(const os::KeyEvent& event)
{
    return frame.onKeyDown(keyCodeOf(event)) > 0;
}

bool FrameWindow::onKeyUp(const os::KeyEvent& event)
{
    return frame.onKeyUp(keyCodeOf(event)) > 0;
}

void FrameWindow::onTextFieldEnd(const std::string& text, os::TextFieldEnd end)
{
    const Event bracket(*this);
    // Taken out before it runs, so it is called at most once, and a handler that it installs for
    // another field survives.
    if (const CFrame::TextFieldHandler handler = std::exchange(frame.textFieldHandler, nullptr))
        handler(text, end);
}

} // namespace kelvanor
