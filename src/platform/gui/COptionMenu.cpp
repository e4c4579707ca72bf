/*
 * Shows the title of the current entry and lets the user pick another from a popup. The control's
 * value is the index of the entry, stored as a float. A press leads through takeFocus into the
 * frame's modal menu, and a choice comes back as a new value that is reported to the listener.
 */
#include "platform/gui/COptionMenu.h"

#include "platform/gui/CFrame.h"

namespace kelvanor {

COptionMenu::COptionMenu(const CRect& size, CControlListener* listener, int tag, SharedBitmap background,
                         SharedBitmap pressedBackground, int style)
    : CParamDisplay(size, listener, tag, std::move(background), style),
      pressedBitmap(std::move(pressedBackground))
{}

bool COptionMenu::isTypeOf(std::string_view name) const
{
    return name == "COptionMenu" || CParamDisplay::isTypeOf(name);
}

void COptionMenu::addEntry(std::string_view title, int index)
{
    // Inserts before an existing entry, or else appends: with three entries, 1 goes before the
    // second, while -1 and 3 both go to the end.
    entries.insert(getEntry(index) ? entries.begin() + index : entries.end(),
                   {.title = std::string(title), .separator = title == "-"});
    setDirty();
}

void COptionMenu::removeAllEntry()
{
    entries.clear();
    setDirty();
}

const CMenuItem* COptionMenu::getEntry(int index) const
{
    return index >= 0 && index < getNbEntries() ? &entries[index] : nullptr;
}

int COptionMenu::getCurrentIndex() const
{
    const float value = getValue();
    // The range is tested before the cast, which is undefined for floats that do not fit an int.
    // With four entries 2.7 gives 2, and 4 gives -1.
    return value >= 0 && value < static_cast<float>(getNbEntries()) ? static_cast<int>(value) : -1;
}

void COptionMenu::checkEntry(int index, bool on)
{
    if (getEntry(index))
        entries[index].checked = on;
}

void COptionMenu::checkEntryAlone(int index)
{
    // An index that matches no entry, such as -1, clears every mark.
    for (int each = 0; each < getNbEntries(); ++each)
        entries[each].checked = each == index;
}

void COptionMenu::draw(CDrawContext& context)
{
    const CMenuItem* const current = getEntry(getCurrentIndex());
    drawText(context, current ? current->title : "",
             hasFocus() && pressedBitmap ? pressedBitmap.get() : getBackground());
}

CMouseEventResult COptionMenu::onMouseDown(CPoint /*where*/, Buttons buttons)
{
    if (!(buttons & (kLButton | kRButton)))
        return kMouseEventNotHandled;
    beginEdit();
    takeFocus();
    // The popup has already come and gone inside takeFocus, so there is no drag to follow.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

os::Menu COptionMenu::makePopup() const
{
    os::Menu popup{getOffsetInFrame() + CPoint{getViewSize().left, getViewSize().bottom}, entries};
    const int checkStyle = getStyle() & kMultipleCheckStyle;
    // With multiple checks the entries keep their own marks. Otherwise the marks are overwritten,
    // in the popup's copy only: the check style marks the current entry, any other style none.
    if (checkStyle != kMultipleCheckStyle)
        for (int index = 0; index < getNbEntries(); ++index)
            popup.items[index].checked = checkStyle == kCheckStyle && index == getCurrentIndex();
    return popup;
}

void COptionMenu::takeFocus()
{
    // The popup and the listener may remove this menu; the Hold keeps it alive until the last
    // line.
    const CFrame::Hold hold(getFrame());
    CParamDisplay::takeFocus();
    if (!hasFocus())
        return;

    invalid();
    const auto choice = entries.empty() ? std::nullopt : getFrame()->runMenu(makePopup());
    // The entries may have been replaced while the popup was open.
    if (choice && getEntry(*choice)) {
        setValue(static_cast<float>(*choice));
        reportValue();
    }
    // Comes after the report, so that the new value falls within the gesture a press began.
    endEdit();
    // Asked again, because the focus may have moved on meanwhile and must not be taken from its
    // new holder.
    if (hasFocus())
        getFrame()->setFocusView(nullptr);
    invalid();
}

} // namespace kelvanor
