#pragma once

#include "editor/framework/CHighlightControl.h"
#include "platform/gui/Buttons.h"

namespace kelvanor {

/// The editor's two-state button, whose bitmap has two rows of the control's own height. It can be linked
/// like a knob, and so shows an outline like one. [control thread]
class CMovieButton3 : public CMovieButton, public CHighlightControl {
public:
    CMovieButton3(const CRect& size, CControlListener* listener, int tag, const SharedBitmap& faces)
        : CMovieButton(size, listener, tag, size.height(), faces)
    {}

    void draw(CDrawContext& context) override
    {
        CMovieButton::draw(context);
        drawHighlight(context, getViewSize());
    }
};

} // namespace kelvanor
