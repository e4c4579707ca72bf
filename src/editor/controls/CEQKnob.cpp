/*
 * Turns mouse input into calls on the toolkit's knob and draws the value as one picture of a
 * strip. A press is first tested for a reset; otherwise the right button is recast as a fine left
 * drag before the base class sees it. The cursor is hidden from an accepted press until the
 * release or the loss of focus.
 */
#include "editor/controls/CEQKnob.h"

#include "docs/NumberText.h"

#include <utility>

namespace kelvanor {
namespace {

constexpr int kPictureHeight = 30;
constexpr int kFullTurn = 360;
constexpr double kSweep = 270;

Buttons rightAsFineLeft(Buttons buttons)
{
    return (buttons & kRButton) != 0 ? buttons | kLButton | kShift : buttons;
}

} // namespace

CEQKnob::CEQKnob(const CRect& size, CControlListener* listener, int tag, HoverReport hoverReport,
                 SharedBitmap strip)
    : CKnob(size, listener, tag), hover(hoverReport), filmstrip(std::move(strip))
{}

void CEQKnob::draw(CDrawContext& context)
{
    // Value 0 gives -135 degrees, which wraps to picture 225; 0.5 gives picture 0 and 1 gives
    // picture 135.
    const int angle = truncateToInt((getValue() - 0.5) * kSweep) % kFullTurn;
    if (filmstrip)
        filmstrip->draw(context, getViewSize(),
                        {0, kPictureHeight * (angle < 0 ? angle + kFullTurn : angle)});
    drawHighlight(context, getViewSize());
}

CMouseEventResult CEQKnob::onMouseDown(CPoint where, Buttons buttons)
{
    onMouseEntered(where, buttons);
    if ((buttons & kDoubleClick) != 0 || (buttons & (kLButton | kAlt)) == (kLButton | kAlt)) {
        // The base class is given the buttons of a Ctrl click, whichever gesture asked for the
        // reset, and no drag follows.
        checkDefaultValue(kControl | kLButton);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }

    const CMouseEventResult result = CKnob::onMouseDown(where, rightAsFineLeft(buttons));
    if (result == kMouseEventHandled)
        showCursor(false, true);
    return result;
}

CMouseEventResult CEQKnob::onMouseMoved(CPoint where, Buttons buttons)
{
    // Needs the same recasting as the press, or a right drag would arrive without the left button
    // and Shift.
    return CKnob::onMouseMoved(where, rightAsFineLeft(buttons));
}

CMouseEventResult CEQKnob::onMouseUp(CPoint where, Buttons buttons)
{
    onMouseExited(where, buttons);
    showCursor(true, true);
    return CKnob::onMouseUp(where, buttons);
}

CMouseEventResult CEQKnob::onMouseEntered(CPoint /*where*/, Buttons /*buttons*/)
{
    reportAs(hover.tag, hover.value);
    return kMouseEventHandled;
}

CMouseEventResult CEQKnob::onMouseExited(CPoint /*where*/, Buttons /*buttons*/)
{
    reportAs(hover.tag, HoverReport::kLeft);
    return kMouseEventHandled;
}

bool CEQKnob::onWheel(CPoint where, float distance, Buttons buttons)
{
    return CKnob::onWheel(where, distance * kValuePerNotch, buttons);
}

} // namespace kelvanor
