/*
 * Fills option menus from layout text and paints menus whose faces are cut from a bitmap. Each
 * class hands its bitmap to COptionMenu when constructed and asks for it again with
 * getBackground() when drawing, so a menu without one paints nothing. A press goes to the base
 * class, except a right click on a menu with an alternative tag, which goes straight to the
 * listener.
 */
#include "editor/controls/Menus.h"

#include "docs/NumberText.h"

namespace kelvanor {

void addMenuEntriesFromText(COptionMenu& menu, std::string_view text)
{
    constexpr std::string_view kSeparator = R"(\n)";
    constexpr std::size_t kMaxTitleLength = 255;
    for (;;) {
        const std::size_t end = text.find(kSeparator);
        // The min also covers npos, so the last piece runs to the end of the text. An empty text
        // still adds one entry, with an empty title.
        menu.addEntry(text.substr(0, std::min(end, kMaxTitleLength)));
        if (end == std::string_view::npos)
            return;
        text.remove_prefix(end + kSeparator.size());
    }
}

SOptionMenu::SOptionMenu(const CRect& size, CControlListener* listener, int tag, const SharedBitmap& faces,
                         int altTag)
    : COptionMenu(size, listener, tag, faces, faces, kCheckStyle), alternativeTag(altTag)
{}

void SOptionMenu::draw(CDrawContext& context)
{
    if (const CBitmap* const faces = getBackground()) {
        const bool showsOpen = hasFocus() && faces->getWidth() > getWidth();
        // The value picks the row: at value 2 in a view 20 high, the picture is taken from 40
        // down.
        const int top = truncateToInt(static_cast<float>(getHeight()) * getValue());
        faces->draw(context, getViewSize(), {showsOpen ? getWidth() : 0, top});
    }
}

CMouseEventResult SOptionMenu::onMouseDown(CPoint where, Buttons buttons)
{
    if ((buttons & kRButton) == 0 || alternativeTag <= 0)
        return COptionMenu::onMouseDown(where, buttons);

    // Only the tag is put back: the listener's answer may be a new value for this menu.
    const int ownTag = getTag();
    setTag(alternativeTag);
    reportValue();
    setTag(ownTag);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CopyToMenu::CopyToMenu(const CRect& size, CControlListener* listener, int tag, const SharedBitmap& faces)
    : COptionMenu(size, listener, tag, faces, faces)
{}

void CopyToMenu::draw(CDrawContext& context)
{
    if (const CBitmap* const faces = getBackground())
        faces->draw(context, getViewSize(), {0, hasFocus() ? getHeight() : 0});
}

} // namespace kelvanor
