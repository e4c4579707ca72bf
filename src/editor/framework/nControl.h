#pragma once

#include "editor/framework/CDIB.h"
#include "platform/gui/CControl.h"

namespace kelvanor {

/// The two bitmaps of a view that paints its own pixels: each picture begins as a copy of the background.
struct OffscreenPair {
    explicit OffscreenPair(const CRect& size) : offscreen(size), background(size) {}

    /// Wipes the last picture.
    void restoreBackground() { offscreen.copyFrom(background); }

    CDIB offscreen;
    /// Black until the view fills it, as a rule with `copyParentBackground` when it is attached.
    CDIB background;
};

/// The base of controls that paint their own pixels. The bitmaps keep the size given here. [control thread]
class nControl : public CControl, protected OffscreenPair {
public:
    nControl(const CRect& size, CControlListener* listener, int tag)
        : CControl(size, listener, tag), OffscreenPair(size)
    {}
};

} // namespace kelvanor
