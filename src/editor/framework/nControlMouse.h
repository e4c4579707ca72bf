#pragma once

#include "platform/os/Geometry.h"

namespace kelvanor {

/// A mix-in for controls that hide the cursor while they are dragged. [control thread]
///
/// The system counts hidings, so one that is never undone would cost the host its cursor: whatever happens
/// during the drag, the cursor is back when the control has gone.
class nControlMouse {
public:
    nControlMouse() = default;
    virtual ~nControlMouse();
    nControlMouse(const nControlMouse&) = delete;
    nControlMouse& operator=(const nControlMouse&) = delete;

    /// While disabled, the cursor is not hidden.
    void setEnabled(bool on) { enabled = on; }

    /// With `keepPosition` at both ends of a drag, the cursor reappears where the drag began.
    void showCursor(bool show, bool keepPosition);

    void saveCursorPosition();
    void restoreCursorPosition() const;
    void moveSavedCursorPosition(float dx, float dy);

    /// Shows or hides the cursor where it is, enabled or not.
    void setCursorVisible(bool visible);

private:
    bool enabled = true;
    bool cursorHidden = false;
    os::Point savedPosition;
};

} // namespace kelvanor
