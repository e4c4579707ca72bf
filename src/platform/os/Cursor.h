#pragma once

#include "platform/os/Geometry.h"

namespace kelvanor::os {

/// In screen coordinates. [control thread]
Point cursorPosition();
void setCursorPosition(Point position);

/// Calls are counted: the cursor is back when each hiding has had its showing. [control thread]
void showCursor(bool show);

/// Whether the button that opens context menus is down at this moment, whichever way round the user has
/// the buttons. [control thread]
bool isSecondaryButtonDown();

} // namespace kelvanor::os
