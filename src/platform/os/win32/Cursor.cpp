#include "platform/os/Cursor.h"

#include <windows.h>

namespace kelvanor::os {

Point cursorPosition()
{
    POINT position{};
    GetCursorPos(&position);
    return {position.x, position.y};
}

void setCursorPosition(Point position)
{
    SetCursorPos(position.x, position.y);
}

void showCursor(bool show)
{
    ShowCursor(show);
}

bool isSecondaryButtonDown()
{
    // The asynchronous state is that of the physical buttons.
    return GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_LBUTTON : VK_RBUTTON) < 0;
}

} // namespace kelvanor::os
