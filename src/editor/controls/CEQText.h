#pragma once

#include "editor/controls/ValueControl.h"
#include "editor/framework/ParameterText.h"
#include "editor/framework/nControlMouse.h"

namespace kelvanor {

class nHighlightSheet;

/// A parameter's value in the bitmap font. The user drags it up and down, turns the wheel over it, or types
/// after a double click. Ctrl or Alt resets it, and Ctrl with Shift shows a frequency as a note.
/// [control thread]
class CEQText : public ParameterText, public nControlMouse {
public:
    enum class Style {
        kWholeText,
        kNumberAndUnit,      ///< In two colours, which are dim in a sheet that is not lit.
        kNumberAndUnitAtEnd, ///< As that, against the right edge, where what follows is painted.
        kSliderLabel,        ///< The number alone, in a box.
    };

    /// The bits of `setVisibility`. With either of the first two, the text is unseen and takes no input.
    static constexpr int kHidden = 1;
    static constexpr int kOff = 2;
    /// The pointer's coming and going clears and sets `kHidden`.
    static constexpr int kShownOnHover = 4;

    /// Without an editor it shows the text that it is given.
    CEQText(const CRect& size, CControlListener* listener, int tag, SharedDIB fontStrip,
            VGEditor* owner = nullptr, HoverReport hoverReport = {}, Style look = Style::kWholeText);

    /// In a gesture of its own.
    void resetToDefault() { editValue(getDefaultValue()); }
    void setVisibility(int flags);
    /// Makes `bitmap`, which has the control's size, its background, and gives up `margin` on every side.
    void setBackgroundCopy(const CDIB& bitmap, CPoint margin);

    void attached(CViewContainer* parent) override;
    void looseFocus() override;

    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseUp(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseEntered(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseExited(CPoint where, Buttons buttons) override;
    using ParameterText::onWheel;
    bool onWheel(CPoint where, float distance, Buttons buttons) override;

private:
    bool isShown() const { return (visibility & (kHidden | kOff)) == 0; }
    void reportHover(float value);

    void drawValue(CDrawContext& context) override;
    bool fontHasEveryGlyph() const;
    void paintText();
    void paintNumberAndUnit();
    void paintSliderLabel();
    void paintCentred(std::string_view text);
    int textTop() const;
    void drawInToolkitFont(CDrawContext& context) const;

    Style style;
    HoverReport hover;
    bool hasNotes;
    int visibility = 0;

    /// The parent, if that is one.
    const nHighlightSheet* sheet = nullptr;
    CDIB litBackground;
    CPoint backgroundOffset;

    // A drag keeps a value of its own, since the control's goes back with each late echo from the host.
    float dragValue = 0;
    int dragY = 0;
};

} // namespace kelvanor
