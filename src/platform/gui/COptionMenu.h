#pragma once

#include "platform/gui/CParamDisplay.h"
#include "platform/os/Prompts.h"

#include <vector>

namespace kelvanor {

using CMenuItem = os::MenuItem;

/// Shows its current entry, and all of them in the system's popup. The value is the entry's index, with
/// separators counted. See `kCheckStyle` and `kMultipleCheckStyle`.
class COptionMenu : public CParamDisplay {
public:
    /// `pressedBackground` is shown while the popup is open.
    COptionMenu(const CRect& size, CControlListener* listener, int tag, SharedBitmap background = {},
                SharedBitmap pressedBackground = {}, int style = 0);

    bool isTypeOf(std::string_view name) const override;

    /// Before entry `index`, or at the end if there is no such entry. The title "-" makes a separator.
    void addEntry(std::string_view title, int index = -1);
    /// Keeps the value.
    void removeAllEntry();
    int getNbEntries() const { return static_cast<int>(entries.size()); }
    /// Null outside the range.
    const CMenuItem* getEntry(int index) const;
    /// -1 if the value names no entry.
    int getCurrentIndex() const;

    void checkEntry(int index, bool on);
    /// Clears the marks of all other entries.
    void checkEntryAlone(int index);

    void draw(CDrawContext& context) override;
    /// The left or the right button begins a gesture and opens the popup.
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    /// Runs the popup, and holds the focus meanwhile. Reports a choice, even of the current entry, but not a
    /// cancel; ends the gesture either way.
    void takeFocus() override;

private:
    os::Menu makePopup() const;

    SharedBitmap pressedBitmap;
    std::vector<CMenuItem> entries;
};

} // namespace kelvanor
