#pragma once

#include "platform/gui/CControl.h"

namespace kelvanor {

/// An unseen tab, whose face is part of the page's background. It reports at the release: its page if the
/// pointer is inside, and otherwise the value that it had at the press. [control thread]
class nPageSelect : public CControl {
public:
    nPageSelect(const CRect& size, CControlListener* listener, int tag, int page);

    bool isTypeOf(std::string_view name) const override;
    void draw(CDrawContext& /*context*/) override {}

    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, Buttons buttons) override;
    /// A press that is cut short, as by the closing of the editor, reports nothing.
    CMouseEventResult onMouseUp(CPoint where, Buttons buttons) override;

private:
    int pageValue;
    float valueAtPress = 0;
};

} // namespace kelvanor
