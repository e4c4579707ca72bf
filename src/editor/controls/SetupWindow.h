#pragma once

#include "editor/framework/nControl.h"

#include <vector>

namespace kelvanor {

class Plug;

// What the settings panel is drawn with. A text's baseline lies 7 pixels below its point.

void drawTextAt(CDrawContext& context, CPoint at, std::string_view text);
void drawCenteredText(CDrawContext& context, CPoint centre, std::string_view text, CColor color);
void drawButtonBox(CDrawContext& context, bool lit, CPoint corner, std::string_view label);
/// White, with an `alpha` from 0 to 1.
void drawAlphaLine(CDrawContext& context, CPoint from, CPoint to, float alpha);

/// The settings panel's content: a tab for each page of settings, with a row of option boxes for each
/// setting, and a last tab with the credits and the saving of the default bank. A chosen option is stored at
/// once, and reported as `kGUIPrefsChange`. [control thread]
class SetupWindow : public nControl {
public:
    SetupWindow(const CRect& size, CControlListener* listener, Plug& owner);

    bool isTypeOf(std::string_view name) const override;
    void draw(CDrawContext& context) override;
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;

private:
    bool showsCredits() const { return currentTab == tabCount - 1; }
    int tabHeight() const { return getHeight() / 8; }
    /// The settings on the current tab, by their index in the store.
    std::vector<int> rowSettings() const;

    // These five have their origin under the tab strip's left end.
    void drawTabs(CDrawContext& context) const;
    void drawSettings(CDrawContext& context) const;
    void drawCredits(CDrawContext& context) const;
    void pressSettings(CPoint where);
    void pressCredits(CPoint where);

    Plug& effect;
    int tabCount;
    int currentTab = 0;
    /// The last attempt to save the default bank has worked.
    bool saveHighlight = false;
};

} // namespace kelvanor
