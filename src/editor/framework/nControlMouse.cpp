#include "editor/framework/nControlMouse.h"

#include "editor/framework/Blending.h"
#include "platform/os/Cursor.h"

namespace kelvanor {

nControlMouse::~nControlMouse()
{
    setCursorVisible(true);
}

void nControlMouse::showCursor(bool show, bool keepPosition)
{
    // Showing does not ask `enabled`: the preference may have changed since the cursor was hidden.
    const bool due = show ? cursorHidden : enabled && !cursorHidden;
    if (!due)
        return;

    if (keepPosition && show)
        restoreCursorPosition();
    else if (keepPosition)
        saveCursorPosition();
    setCursorVisible(show);
}

void nControlMouse::saveCursorPosition()
{
    savedPosition = os::cursorPosition();
}

void nControlMouse::restoreCursorPosition() const
{
    os::setCursorPosition(savedPosition);
}

void nControlMouse::moveSavedCursorPosition(float dx, float dy)
{
    const auto moved = [](int coordinate, float by) {
        constexpr float kBeyondAnyScreen = 1e9f;
        return static_cast<int>(
            confine(static_cast<float>(coordinate) + by, -kBeyondAnyScreen, kBeyondAnyScreen));
    };
    savedPosition = {moved(savedPosition.x, dx), moved(savedPosition.y, dy)};
}

void nControlMouse::setCursorVisible(bool visible)
{
    if (cursorHidden == visible) {
        cursorHidden = !visible;
        os::showCursor(visible);
    }
}

} // namespace kelvanor
