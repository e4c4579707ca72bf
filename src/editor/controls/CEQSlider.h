#pragma once

#include "editor/controls/CEQText.h"
#include "editor/framework/CHighlightControl.h"
#include "platform/gui/CSlider.h"

namespace kelvanor {

/// A slider that is grabbed by its handle, with a label that follows the handle and can be edited like any
/// other value. A double click resets it. [control thread]
class CEQSlider : public CSlider, public CHighlightControl {
public:
    /// The options of the setting "Slider Labels".
    enum class LabelMode { kOff, kOnHover, kAlways };

    /// As for `CSlider`.
    struct Look {
        CPoint handleOffset;
        int handleRange = 0;
        SharedBitmap handle;
        SharedBitmap groove;
        CPoint grooveOffset;
        int style = 0;
    };

    CEQSlider(const CRect& size, CControlListener* listener, int tag, const Look& look, SharedDIB fontStrip,
              VGEditor* editor);

    void setLabelMode(LabelMode mode);
    /// Whether a drag is under way that began with Alt.
    bool isAltDrag() const { return altDrag; }

    void attached(CViewContainer* parent) override;
    /// With the outline of a link, as a knob has.
    void draw(CDrawContext& context) override;
    void setValue(float value) override;
    bool isDirty() const override { return label->isDirty() || CSlider::isDirty(); }

    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseUp(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseEntered(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseExited(CPoint where, Buttons buttons) override;

private:
    /// From the slider's top left corner to the label's.
    CPoint labelOffset() const;

    /// The label reaches beyond the slider, so it goes to the parent as soon as there is one.
    std::unique_ptr<CEQText> unattachedLabel;
    CEQText* label;
    LabelMode labelMode = LabelMode::kOnHover;
    bool altDrag = false;
};

/// The layouts' two names for it; the style has the direction.
using CEQVSlider = CEQSlider;
using CEQHSlider = CEQSlider;

} // namespace kelvanor
