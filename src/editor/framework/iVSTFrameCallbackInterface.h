#pragma once

#include <cstdint>

namespace kelvanor {

enum HostRequest {
    /// The value is the tag of a control that has been pressed. Any answer but 0 means that the host has
    /// taken the press, which the control then never sees.
    kHostRequestParameterClick = 0,
    /// The editor's rectangle has changed. Neither value nor answer is used.
    kHostRequestResize = 1,
};

/// The way from a frame to its editor, and from the editor to the host adapter. [control thread]
class iVSTFrameCallbackInterface {
public:
    virtual ~iVSTFrameCallbackInterface() = default;

    /// Sets `tag` to that of the control at a point of the frame; callers start it at -1, for none.
    virtual void getTagAtPoint(int /*x*/, int /*y*/, int& tag) { tag = -1; }

    /// The host may call back from in here, even to close the editor.
    virtual std::intptr_t hostRequest(int request, std::intptr_t value) = 0;
};

} // namespace kelvanor
