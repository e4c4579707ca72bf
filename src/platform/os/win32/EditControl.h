#pragma once

#include "platform/os/WindowPeer.h"
#include "platform/os/win32/Owned.h"

namespace kelvanor::os::win32 {

/// A `TextField` as the system's edit control. It tells `peer` when the user leaves it, and expects to be
/// destroyed inside that call.
class EditControl {
public:
    EditControl(WindowPeer& peer, HWND parent, const TextField& field);
    ~EditControl();
    EditControl(const EditControl&) = delete;
    EditControl& operator=(const EditControl&) = delete;

    /// Whichever window loses the focus hears of it at once, so this too may end in our destruction.
    void focus() { SetFocus(window); }
    std::string text() const;

    /// The parent's answer to WM_CTLCOLOREDIT.
    HBRUSH applyColours(HDC context) const;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    Size roomFor(const std::wstring& text) const;
    void paintPadding() const;

    WindowPeer& peer;
    COLORREF textColour;
    COLORREF backgroundColour;
    GdiObject<HFONT> font;
    GdiObject<HBRUSH> background;
    HWND window = nullptr;
    WNDPROC systemProcedure = nullptr;
    /// The control writes at its top, so a border above the line centres it.
    int padding = 0;
    /// The control's own menu, of cut, copy and paste.
    bool menuOpen = false;
    bool rightPressed = false;
};

} // namespace kelvanor::os::win32
