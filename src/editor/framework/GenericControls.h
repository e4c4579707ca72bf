#pragma once

// The three controls of a cell of the generic view, all white on black. [control thread]

#include "editor/framework/ParameterText.h"
#include "platform/gui/CKnob.h"

#include <string>

namespace kelvanor {

/// As much of a parameter's name as fits.
class CParamName : public nControl, public CHighlightControl {
public:
    CParamName(const CRect& size, CControlListener* listener, int tag, SharedDIB fontStrip,
               const VGEditor& editor);

    bool isTypeOf(std::string_view type) const override;
    void draw(CDrawContext& context) override;

private:
    CBitmapFont font;
    std::string name;
};

/// A knob drawn as an arc of light, with a glowing pointer.
class CLineDial : public CKnob, public CHighlightControl, private OffscreenPair {
public:
    CLineDial(const CRect& size, CControlListener* listener, int tag);

    bool isTypeOf(std::string_view type) const override;
    void draw(CDrawContext& context) override;
};

/// As much of a parameter's value as fits. A left click opens the typing field.
class CText : public ParameterText {
public:
    using ParameterText::ParameterText;

    bool isTypeOf(std::string_view type) const override;
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;

private:
    void drawValue(CDrawContext& context) override;
};

} // namespace kelvanor
