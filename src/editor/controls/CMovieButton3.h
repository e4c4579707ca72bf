#pragma once

#include "platform/gui/Buttons.h"

namespace kelvanor {

/// The editor's two-state button, whose bitmap has two rows of the control's own height. [control thread]
class CMovieButton3 : public CMovieButton {
public:
    CMovieButton3(const CRect& size, CControlListener* listener, int tag, const SharedBitmap& faces)
        : CMovieButton(size, listener, tag, size.height(), faces)
    {}
};

} // namespace kelvanor
