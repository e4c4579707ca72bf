#include "editor/framework/ParameterText.h"

#include "editor/framework/VGEditor.h"
#include "platform/gui/CFrame.h"

#include <utility>

namespace kelvanor {

ParameterText::ParameterText(const CRect& size, CControlListener* listener, int tag, SharedDIB fontStrip,
                             VGEditor* owner)
    : CTextEdit(size, nullptr, tag, owner ? owner->getParameterDisplay(tag, false) : std::string()),
      OffscreenPair(size),
      font(std::move(fontStrip)),
      textListener(listener),
      editor(owner)
{
    // These serve the typing field alone.
    setHoriAlign(kCenterText);
    setFontColor(kBlackCColor);
    setBackColor(kWhiteCColor);
}

void ParameterText::setValue(float value)
{
    CTextEdit::setValue(value);
    fetchText(alternative);
}

void ParameterText::setAlternative(bool on)
{
    alternative = on;
    fetchText(alternative);
    setDirty();
}

void ParameterText::draw(CDrawContext& context)
{
    if (isTyping())
        CTextEdit::draw(context);
    else
        drawValue(context);
}

void ParameterText::beginTyping()
{
    beginEdit();
    fetchText(false);
    takeFocus();
}

void ParameterText::looseFocus()
{
    const CFrame::Hold hold(getFrame());
    if (hasFocus()) {
        getFrame()->setFocusView(nullptr); // The frame calls again.
        return;
    }
    if (!isTyping())
        return;

    // Closing the field ends the gesture that opened it. A nested one keeps that open until the value is in.
    const bool inGesture = isEditing();
    if (inGesture)
        beginEdit();
    CTextEdit::looseFocus();
    if (wasTextChanged())
        commitText();
    if (inGesture)
        endEdit();

    fetchText(alternative);
    setDirty();
}

void ParameterText::commitText()
{
    if (VGEditor* const owner = activeEditor()) {
        // A copy, since the new value comes back as a new text while the editor is still reading this one.
        owner->setParameterFromString(getTag(), std::string(getText()), alternative);
        // The report below must not bring the old value back.
        setValue(owner->getParameter(getTag()));
    }
    reportValue();
}

void ParameterText::fetchText(bool inAlternative)
{
    if (const VGEditor* const owner = activeEditor())
        setText(owner->getParameterDisplay(getTag(), inAlternative));
}

VGEditor* ParameterText::activeEditor() const
{
    return getFrame() && getFrame()->isAbandoned() ? nullptr : editor;
}

} // namespace kelvanor
