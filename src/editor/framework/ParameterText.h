#pragma once

#include "editor/framework/CBitmapFont.h"
#include "editor/framework/CHighlightControl.h"
#include "editor/framework/nControl.h"
#include "platform/gui/CTextEdit.h"

namespace kelvanor {

class VGEditor;

/// The base of texts in the bitmap font that show a parameter's value and let the user type another. A
/// derived class paints the text and says which press opens the field. [control thread]
///
/// An entry is one gesture, from the opening of the field to its end. Return hands the typed text to the
/// editor and then reports to the listener; leaving in any other way changes nothing, and so does Return on
/// the text that the field opened with, which is rounded and would move the value.
class ParameterText : public CTextEdit, public CHighlightControl, protected OffscreenPair {
public:
    /// Without an editor the control shows the text that it is given, and a listener reads what was typed
    /// with `getText`.
    ParameterText(const CRect& size, CControlListener* listener, int tag, SharedDIB fontStrip,
                  VGEditor* owner);

    CControlListener* getListener() const override { return textListener; }

    /// Fetches the text anew, too.
    void setValue(float value) override;

    /// Whether the editor is asked for the parameter's other notation, in showing and in reading.
    bool showsAlternative() const { return alternative; }
    void setAlternative(bool on);

    /// While the field is open, a plain box lies under it. Otherwise `drawValue` draws.
    void draw(CDrawContext& context) override;
    void looseFocus() override;

protected:
    virtual void drawValue(CDrawContext& context) = 0;

    /// Opens the field with the value in its ordinary notation.
    void beginTyping();

    CBitmapFont font;

private:
    void commitText();
    void fetchText(bool inAlternative);
    /// Null once the editor has been destroyed under an open frame.
    VGEditor* activeEditor() const;

    /// Kept from the base class, which would report before the editor has read the text.
    CControlListener* textListener;
    VGEditor* editor;
    bool alternative = false;
};

} // namespace kelvanor
