#include "platform/os/win32/EditControl.h"

#include "platform/os/win32/Module.h"
#include "platform/os/win32/WideText.h"

#include <utility>

namespace kelvanor::os::win32 {

namespace {

/// In the order of `TextAlignment`.
constexpr DWORD kAlignmentStyles[] = {ES_LEFT, ES_CENTER, ES_RIGHT};

COLORREF colourOf(std::uint32_t rgb)
{
    return RGB(rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff);
}

HFONT makeFont(int height)
{
    return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Arial");
}

/// About its centre, and within the window: a narrow field would scroll, and show "0 dB" for "18.00 dB".
Rect grownToHold(const Rect& area, Size needed, Size window)
{
    const Size size{std::max(area.width(), std::min(needed.width, window.width)),
                    std::max(area.height(), needed.height)};
    const int left = std::min(area.left - (size.width - area.width()) / 2, window.width - size.width);
    return Rect::of(size).movedBy({std::max(left, 0), area.top - (size.height - area.height()) / 2});
}

} // namespace

EditControl::EditControl(WindowPeer& peer, HWND parent, const TextField& field)
    : peer(peer),
      textColour(colourOf(field.textColour)),
      backgroundColour(colourOf(field.backgroundColour)),
      font(makeFont(field.fontHeight)),
      background(CreateSolidBrush(backgroundColour))
{
    const DWORD style = WS_CHILD | ES_AUTOHSCROLL | kAlignmentStyles[static_cast<int>(field.alignment)];
    window = CreateWindowExW(0, L"EDIT", widen(field.text).c_str(), style, 0, 0, 0, 0, parent, nullptr,
                             hInstance, nullptr);
    if (!window)
        return;
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    SendMessageW(window, EM_SETLIMITTEXT, field.maxLength, 0);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    systemProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));

    const Size needed = roomFor(widen(field.text));
    const Rect area = grownToHold(field.area, needed, peer.size());
    padding = (area.height() - needed.height) / 2;
    SetWindowPos(window, HWND_TOP, area.left, area.top, area.width(), area.height(),
                 SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOACTIVATE);
    SendMessageW(window, EM_SETSEL, 0, -1);
}

EditControl::~EditControl()
{
    if (!window)
        return;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProcedure));
    if (menuOpen)
        EndMenu();
    if (GetFocus() == window)
        SetFocus(GetParent(window));
    DestroyWindow(window);
}

std::string EditControl::text() const
{
    std::wstring wide(GetWindowTextLengthW(window) + 1, L'\0');
    wide.resize(GetWindowTextW(window, wide.data(), static_cast<int>(wide.size())));
    return narrow(wide);
}

HBRUSH EditControl::applyColours(HDC context) const
{
    SetTextColor(context, textColour);
    SetBkColor(context, backgroundColour);
    return background.get();
}

Size EditControl::roomFor(const std::wstring& text) const
{
    const Owned<HDC, DeleteDC> context(CreateCompatibleDC(nullptr));
    SelectObject(context.get(), font.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(context.get(), &metrics);
    SIZE extent{};
    GetTextExtentPoint32W(context.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    // With a character's width on either side, for the control's margins and the caret.
    return {extent.cx + 2 * metrics.tmAveCharWidth, metrics.tmHeight};
}

void EditControl::paintPadding() const
{
    RECT strip{};
    GetClientRect(window, &strip);
    strip.bottom = padding;
    HDC context = GetWindowDC(window);
    FillRect(context, &strip, background.get());
    ReleaseDC(window, context);
}

LRESULT CALLBACK EditControl::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& self = *reinterpret_cast<EditControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const auto peer = self.peer.shared_from_this();
    const auto passOn = [=, next = self.systemProcedure] {
        return CallWindowProcW(next, window, message, wParam, lParam);
    };

    switch (message) {
    case WM_GETDLGCODE:
        // In a host's dialog, Return and Escape would otherwise press its buttons.
        return passOn() | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam != VK_RETURN && wParam != VK_ESCAPE)
            return passOn();
        peer->reportTextFieldEnd(wParam == VK_RETURN ? TextFieldEnd::Return : TextFieldEnd::Escape);
        return 0;
    case WM_KILLFOCUS:
        passOn();
        peer->reportTextFieldEnd(TextFieldEnd::FocusLost);
        return 0;
    case WM_RBUTTONDOWN:
        self.rightPressed = true;
        return passOn();
    case WM_RBUTTONUP:
        // The end of a right click that opened the field must not bring up the field's own menu.
        return std::exchange(self.rightPressed, false) ? passOn() : 0;
    case WM_CONTEXTMENU:
        self.menuOpen = true;
        passOn();
        if (IsWindow(window))
            self.menuOpen = false;
        return 0;
    case WM_NCCALCSIZE:
        // Either form of the message starts with the rectangle.
        reinterpret_cast<RECT*>(lParam)->top += self.padding;
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_NCPAINT:
        self.paintPadding();
        return 0;
    default:
        return passOn();
    }
}

} // namespace kelvanor::os::win32
