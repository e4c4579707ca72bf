#include "platform/os/win32/InputMessages.h"

#include <windowsx.h>

#include <utility>

namespace kelvanor::os::win32 {

namespace {

struct HeldKey {
    Buttons bit;
    int virtualKey;
    /// Its flag in a mouse message; 0 if it has none.
    WPARAM mouseFlag;
};

constexpr HeldKey kHeldKeys[] = {
    {kLeftButton, VK_LBUTTON, MK_LBUTTON},  {kMiddleButton, VK_MBUTTON, MK_MBUTTON},
    {kRightButton, VK_RBUTTON, MK_RBUTTON}, {kShiftKey, VK_SHIFT, MK_SHIFT},
    {kControlKey, VK_CONTROL, MK_CONTROL},  {kAltKey, VK_MENU, 0},
};

struct ButtonMessages {
    Buttons button;
    UINT down;
    UINT doubleClick;
    UINT up;
};

constexpr ButtonMessages kButtonMessages[] = {
    {kLeftButton, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP},
    {kMiddleButton, WM_MBUTTONDOWN, WM_MBUTTONDBLCLK, WM_MBUTTONUP},
    {kRightButton, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONUP},
};

constexpr std::pair<WPARAM, Key> kNamedKeys[] = {
    {VK_BACK, Key::Backspace}, {VK_TAB, Key::Tab},       {VK_RETURN, Key::Return}, {VK_ESCAPE, Key::Escape},
    {VK_SPACE, Key::Space},    {VK_PRIOR, Key::PageUp},  {VK_NEXT, Key::PageDown}, {VK_END, Key::End},
    {VK_HOME, Key::Home},      {VK_LEFT, Key::Left},     {VK_UP, Key::Up},         {VK_RIGHT, Key::Right},
    {VK_DOWN, Key::Down},      {VK_INSERT, Key::Insert}, {VK_DELETE, Key::Delete},
};

bool isDown(int virtualKey)
{
    return GetKeyState(virtualKey) < 0;
}

} // namespace

Buttons heldButtons()
{
    Buttons buttons = 0;
    for (const HeldKey& key : kHeldKeys)
        if (isDown(key.virtualKey))
            buttons |= key.bit;
    return buttons;
}

MouseEvent mouseEventOf(WPARAM wParam, LPARAM lParam)
{
    MouseEvent event{{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}};
    for (const HeldKey& key : kHeldKeys)
        if (key.mouseFlag ? (wParam & key.mouseFlag) != 0 : isDown(key.virtualKey))
            event.buttons |= key.bit;
    return event;
}

std::optional<ButtonChange> buttonChangeOf(UINT message)
{
    for (const auto& [button, down, doubleClick, up] : kButtonMessages)
        if (message == down || message == doubleClick || message == up)
            return ButtonChange{button, message != up, message == doubleClick};
    return std::nullopt;
}

std::optional<KeyEvent> keyEventOf(WPARAM virtualKey)
{
    const Buttons modifiers = heldButtons() & kModifierKeys;
    for (const auto& [code, key] : kNamedKeys)
        if (code == virtualKey)
            return KeyEvent{key, 0, modifiers};

    // Letters come as capitals, and the high word marks a dead key.
    wchar_t character = LOWORD(MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_CHAR));
    if (!character)
        return std::nullopt;
    CharLowerBuffW(&character, 1);
    return KeyEvent{Key::Character, character, modifiers};
}

} // namespace kelvanor::os::win32
