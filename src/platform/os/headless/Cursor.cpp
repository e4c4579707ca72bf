/*
 * Answers cursor calls from the pointer that `Desktop` keeps, and counts hides against shows in
 * `timesHidden`.
 */
#include "platform/os/Cursor.h"

#include "platform/os/headless/Desktop.h"
#include "platform/os/headless/MessageLoop.h"

#include <atomic>

namespace kelvanor::os {

using headless::Desktop;

namespace {

std::atomic<int> timesHidden = 0;

} // namespace

Point cursorPosition()
{
    return Desktop::instance().pointer().position;
}

void setCursorPosition(Point position)
{
    Desktop::instance().setPointer({position, Desktop::instance().pointer().buttons});
}

void showCursor(bool show)
{
    // Calls add up: after two hides, one show leaves 1, and the cursor stays hidden until the
    // second.
    timesHidden += show ? -1 : 1;
}

bool isSecondaryButtonDown()
{
    return (Desktop::instance().pointer().buttons & kRightButton) != 0;
}

bool headless::isCursorVisible()
{
    return timesHidden <= 0;
}

} // namespace kelvanor::os
