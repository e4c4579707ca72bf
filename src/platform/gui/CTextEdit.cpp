/*
 * Opens the system's typing field over a label and takes the typed text when Return ends it. The
 * focus and the field go together: `takeFocus` opens the field, whose callback stores the outcome
 * and gives the focus back, and `looseFocus` then closes the field, reports and ends the gesture.
 * `typing` marks the time between the two and keeps either half from running twice.
 */
#include "platform/gui/CTextEdit.h"

#include "platform/gui/CFrame.h"
#include "platform/gui/GlyphAtlas.h"

#include <utility>

namespace kelvanor {
namespace {

/// By `CHoriTxtAlign`.
constexpr os::TextAlignment kFieldAlignments[] = {os::TextAlignment::Left, os::TextAlignment::Centre,
                                                  os::TextAlignment::Right};

} // namespace

CTextEdit::CTextEdit(const CRect& size, CControlListener* listener, int tag, std::string_view text,
                     SharedBitmap background, int style)
    : CTextLabel(size, listener, tag, text, std::move(background), style)
{}

bool CTextEdit::isTypeOf(std::string_view name) const
{
    return name == "CTextEdit" || CTextLabel::isTypeOf(name);
}

CMouseEventResult CTextEdit::onMouseDown(CPoint /*where*/, Buttons buttons)
{
    if (!(buttons & kLButton) || hasFocus())
        return kMouseEventNotHandled;
    // The matching `endEdit` is in `looseFocus`, because the gesture outlasts this press.
    beginEdit();
    takeFocus();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CTextEdit::takeFocus()
{
    const CFrame::Hold hold(getFrame());
    CTextLabel::takeFocus();
    // The focus is tested first, so a refused focus leaves `typing` as it was. If a field is
    // already open, the exchange returns true and no second one is opened.
    if (!hasFocus() || std::exchange(typing, true))
        return;

    returnPressed = textChanged = false;
    invalid();
    // The field belongs to the frame, hence the move from the parent's coordinates to the frame's.
    const os::TextField field{.area = getViewSize().movedBy(getOffsetInFrame()),
                              .text = getText(),
                              .maxLength = kMaxLength,
                              .fontHeight = GlyphAtlas::kFontHeight,
                              .alignment = kFieldAlignments[getHoriAlign()],
                              .textColour = getFontColor().rgb(),
                              .backgroundColour = getBackColor().rgb()};
    // Return on an unaltered text sets `returnPressed` but not `textChanged`. The focus is dropped
    // last, since `looseFocus` reads the flag to decide whether to report.
    getFrame()->openTextField(field,
                              [this, opened = field.text](const std::string& typed, os::TextFieldEnd end) {
                                  returnPressed = end == os::TextFieldEnd::Return;
                                  textChanged = returnPressed && typed != opened;
                                  if (returnPressed)
                                      setText(typed);
                                  getFrame()->setFocusView(nullptr);
                              });
}

void CTextEdit::looseFocus()
{
    if (!std::exchange(typing, false)) {
        // The focus went without an open field, so the results of an earlier one must not linger.
        returnPressed = textChanged = false;
        return;
    }
    const CFrame::Hold hold(getFrame());
    getFrame()->closeTextField();
    invalid();
    if (returnPressed && CControl::getListener())
        reportValue();
    // Comes after the report, so that the new text is reported within the gesture.
    endEdit();
}

} // namespace kelvanor
