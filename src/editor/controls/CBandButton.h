#pragma once

#include "editor/controls/CMovieButton3.h"

namespace kelvanor {

/// Toggles a band's bypass, or with Ctrl or the right button its shape. [control thread]
///
/// The shape is the value of a second, unseen button in the same place, which the editor finds by its tag
/// like any other control.
class CBandButton : public CMovieButton3 {
public:
    /// `strip` has a column for each band and four rows: bypassed, active, and both again in the other shape.
    /// A band with one shape has no `altTag` above 0.
    CBandButton(const CRect& size, CControlListener* listener, int tag, int altTag, int stripColumn,
                const SharedBitmap& strip);

    void attached(CViewContainer* parent) override;
    void draw(CDrawContext& context) override;

    /// Moves and the release go where the press went, whatever the keys do meanwhile.
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseUp(CPoint where, Buttons buttons) override;

private:
    int column;
    int alternativeTag;
    /// Belongs to the parent.
    CMovieButton* alternative = nullptr;
    bool alternativePressed = false;
};

} // namespace kelvanor
