/*
 * Turns raw window events into calls on the delegate and keeps their order: one drag at a time,
 * each with one end, and a leave only after the pointer was seen. A null `delegate` means closed,
 * and a `dragButton` of 0 means no drag. Since any call may close the window, `delegate` is tested
 * again after each one before it is used.
 */
#include "platform/os/WindowPeer.h"

#include <utility>

namespace kelvanor::os {

namespace {

/// The largest side that a window can have on Windows.
constexpr int kMaxSide = 32767;

} // namespace

void WindowPeer::attach(WindowDelegate& listener, Size size)
{
    setSize(size);
    // Set last, so that nothing the resizing sets off can reach the delegate.
    delegate = &listener;
}

void WindowPeer::close()
{
    // A second close finds null and returns; the first tears down with the delegate already out of
    // reach.
    if (!std::exchange(delegate, nullptr))
        return;
    endDrag();
    destroy();
}

void WindowPeer::setSize(Size size)
{
    extent = {std::clamp(size.width, 0, kMaxSide), std::clamp(size.height, 0, kMaxSide)};
    resize();
    invalidate(Rect::of(extent));
}

void WindowPeer::beginPrompt()
{
    // Counted even without a drag, so that `reportPress` can tell that a prompt ran inside
    // `onMouseDown`.
    ++promptsRun;
    reportCaptureLost();
}

FrameBuffer WindowPeer::reportPaint(const Rect& area)
{
    // A paint asked for from within `onPaint` gets an empty buffer.
    if (!delegate || painting || area.empty())
        return {};
    painting = true;
    const FrameBuffer buffer = delegate->onPaint(area);
    painting = false;
    // A delegate that closed the window may have taken its pixels with it.
    return delegate && buffer.pixels ? buffer : FrameBuffer{};
}

void WindowPeer::reportPress(Buttons button, const MouseEvent& event)
{
    // A second press of the button that drags means that its release went astray.
    if (button == dragButton)
        reportCaptureLost();
    if (isDragging())
        return;
    // Comes before the press is reported, and its handler may close the window.
    reportTextFieldEnd(TextFieldEnd::FocusLost);
    if (!delegate)
        return;

    hovering = true;
    const unsigned promptsBefore = promptsRun;
    if (!delegate->onMouseDown(event) || !delegate)
        return;
    // Set even if a prompt ran in `onMouseDown`, as `reportCaptureLost` needs a drag to end. If
    // the count went from 4 to 5, the drag ends here without taking the capture.
    dragButton = button;
    if (promptsRun == promptsBefore)
        setCapture(true);
    else
        reportCaptureLost();
}

void WindowPeer::reportMove(const MouseEvent& event)
{
    // A move without the dragging button means that its release was missed. The drag ends as lost,
    // and the move is still reported.
    if (isDragging() && !(event.buttons & dragButton))
        reportCaptureLost();
    if (!delegate)
        return;
    hovering = true;
    delegate->onMouseMove(event);
}

void WindowPeer::reportRelease(Buttons button, const MouseEvent& event)
{
    if (button != dragButton)
        return;
    // Ended before the report, so a prompt opened in `onMouseUp` finds no drag and adds no
    // `onCaptureLost`.
    endDrag();
    if (delegate)
        delegate->onMouseUp({event.position, event.buttons | button});
    leaveIfOutside();
}

void WindowPeer::reportCaptureLost()
{
    if (!isDragging())
        return;
    endDrag();
    if (delegate)
        delegate->onCaptureLost();
    leaveIfOutside();
}

void WindowPeer::reportLeave()
{
    // Clearing `hovering` gives one leave for each stay, however often this is called.
    if (delegate && !isDragging() && std::exchange(hovering, false))
        delegate->onMouseLeave();
}

void WindowPeer::reportWheel(const MouseEvent& event, int notches)
{
    if (delegate)
        delegate->onWheel({event.position, event.buttons & kModifierKeys}, notches);
}

bool WindowPeer::reportKey(const KeyEvent& event, bool down)
{
    return delegate && (down ? delegate->onKeyDown(event) : delegate->onKeyUp(event));
}

void WindowPeer::reportTextFieldEnd(TextFieldEnd end)
{
    if (!delegate)
        return;
    // The field is closed before the delegate hears of it; with none open there is no text and no
    // report.
    if (const auto text = closeTextField(); text && delegate)
        delegate->onTextFieldEnd(*text, end);
}

void WindowPeer::endDrag()
{
    // Cleared first: the system reports even a capture that is given up as lost.
    if (std::exchange(dragButton, 0))
        setCapture(false);
}

void WindowPeer::leaveIfOutside()
{
    // A leave during the drag was held back, so the pointer's place is checked once the drag is
    // over.
    if (delegate && !Rect::of(extent).contains(mouseState().position))
        reportLeave();
}

} // namespace kelvanor::os
