#pragma once

#include "platform/os/Input.h"
#include "platform/os/Prompts.h"

#include <cstdint>
#include <string>

namespace kelvanor::os {

/// Someone else's pixels: 0xXXRRGGBB, top row first, with no gap between rows. The top byte is ignored.
struct FrameBuffer {
    const std::uint32_t* pixels = nullptr;
    Size size;
};

/// Hears what happens to a `Window`. Any of these calls may destroy the window and the delegate, and none
/// comes from the window's constructor or destructor. [control thread]
class WindowDelegate {
public:
    /// Brings `area` of the window's whole picture up to date and returns that picture, of which `area` is
    /// then shown. The pixels are not kept.
    virtual FrameBuffer onPaint(const Rect& area) = 0;

    /// Answering true begins a drag, which ends with exactly one `onMouseUp` or `onCaptureLost`. Meanwhile
    /// moves arrive from anywhere on the screen, and other buttons' presses and releases are not reported.
    virtual bool onMouseDown(const MouseEvent& event) = 0;
    virtual void onMouseMove(const MouseEvent& event) = 0;
    /// `event.buttons` includes the button that went up.
    virtual void onMouseUp(const MouseEvent& event) = 0;
    /// The drag will see no release: another window, a menu or a dialog took the mouse. If that happened
    /// inside `onMouseDown`, this comes straight after it.
    virtual void onCaptureLost() = 0;
    /// Never during a drag, but after one that ended outside.
    virtual void onMouseLeave() = 0;
    /// `notches` is positive away from the user, and 0 for less than a whole notch. `event.buttons` holds
    /// the modifier keys alone.
    virtual void onWheel(const MouseEvent& event, int notches) = 0;

    /// A key answered with false goes on to the parent window.
    virtual bool onKeyDown(const KeyEvent& event) = 0;
    virtual bool onKeyUp(const KeyEvent& event) = 0;

    /// The user has left the text field, which has already gone. A click in the window ends the field
    /// before its `onMouseDown`.
    virtual void onTextFieldEnd(const std::string& text, TextFieldEnd end) = 0;

protected:
    ~WindowDelegate() = default;
};

} // namespace kelvanor::os
