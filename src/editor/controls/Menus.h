#pragma once

// Menus whose faces are pictures. [control thread]

#include "platform/gui/COptionMenu.h"

namespace kelvanor {

/// Adds an entry for each piece of `text` between the two characters backslash and n, as layouts write them.
void addMenuEntriesFromText(COptionMenu& menu, std::string_view text);

/// Its bitmap has a row for each entry, and perhaps a second column for the time that the popup is open.
class SOptionMenu : public COptionMenu {
public:
    /// With an `altTag` above 0, the right button reports that tag and opens no popup.
    SOptionMenu(const CRect& size, CControlListener* listener, int tag, const SharedBitmap& faces,
                int altTag);

    void draw(CDrawContext& context) override;
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;

private:
    int alternativeTag;
};

/// Its entries are commands, so it shows none of them. Its bitmap has two rows: closed and open.
class CopyToMenu : public COptionMenu {
public:
    CopyToMenu(const CRect& size, CControlListener* listener, int tag, const SharedBitmap& faces);

    void draw(CDrawContext& context) override;
};

} // namespace kelvanor
