#pragma once

#include "platform/gui/CParamDisplay.h"

namespace kelvanor {

/// A text that a click opens the system's typing field over. Only Return takes over what was typed.
class CTextEdit : public CTextLabel {
public:
    CTextEdit(const CRect& size, CControlListener* listener, int tag, std::string_view text = {},
              SharedBitmap background = {}, int style = 0);

    bool isTypeOf(std::string_view name) const override;

    bool isTyping() const { return typing; }
    /// After `looseFocus`: whether it closed a field that was left with Return.
    bool wasReturnPressed() const { return returnPressed; }
    /// And whether the text then differed from the one that the field opened with.
    bool wasTextChanged() const { return textChanged; }

    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    /// Opens the field with the text. The gesture that the caller began before lasts as long as the field.
    void takeFocus() override;
    /// Closes the field. After Return it reports, but only to a listener that the constructor was given; in
    /// any case it ends the opening gesture.
    void looseFocus() override;

private:
    bool typing = false;
    bool returnPressed = false;
    bool textChanged = false;
};

} // namespace kelvanor
