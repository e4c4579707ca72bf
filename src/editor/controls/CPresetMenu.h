#pragma once

#include "editor/controls/CEQText.h"
#include "platform/gui/COptionMenu.h"

namespace kelvanor {

class AudioEffectX;

/// Replaces the entries with one for each program, as in "001 - Name". `menu` may be null.
void fillProgramMenu(const AudioEffectX& plug, COptionMenu* menu);

/// The menu of programs. The right button opens the current one's name for typing, and Return reports
/// `kGUIPresetName` from a text that holds the new name. [control thread]
class CPresetMenu : public COptionMenu, public CHighlightControl {
public:
    CPresetMenu(const CRect& size, CControlListener* listener, int tag, SharedDIB fontStrip,
                const SharedDIB& backdrop);

    void attached(CViewContainer* parent) override;
    void removed() override;

    /// A change of program cancels the typing, which was meant for the program before.
    void setValue(float value) override;

    bool isDirty() const override { return COptionMenu::isDirty() || name.isDirty(); }
    void setDirty(bool on = true) override;
    void draw(CDrawContext& context) override;
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;

private:
    std::string_view currentTitle() const;

    /// Not a child of any container: the menu stands in for it.
    CEQText name;
};

} // namespace kelvanor
