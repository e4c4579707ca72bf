/*
 * Shows a list of items as a native menu at a point of the owner window and waits until the user
 * picks one or cancels. The command number that the menu returns is turned back into an index.
 */
#include "platform/os/win32/PopupMenu.h"

#include "platform/os/win32/Owned.h"
#include "platform/os/win32/WideText.h"

namespace kelvanor::os::win32 {

namespace {

/// Command 0 means that the menu was cancelled.
constexpr int kFirstCommand = 1;

/// A single ampersand would vanish and underline the next letter.
std::wstring literally(std::string_view title)
{
    std::wstring escaped;
    for (const wchar_t character : widen(title))
        escaped.append(character == L'&' ? 2 : 1, character);
    return escaped;
}

UINT flagsOf(const MenuItem& item)
{
    if (item.separator)
        return MF_SEPARATOR;
    return MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED) | (item.enabled ? MF_ENABLED : MF_GRAYED);
}

} // namespace

std::optional<int> runPopupMenu(HWND owner, const Menu& menu)
{
    const Owned<HMENU, DestroyMenu> popup(CreatePopupMenu());
    if (!popup || menu.items.empty())
        return std::nullopt;
    UINT_PTR command = kFirstCommand;
    // Separators use up a number too, so that numbers and indexes stay in step: for Cut,
    // separator, Paste the commands are 1, 2 and 3, and Paste comes back as 3 - 1 = 2.
    for (const MenuItem& item : menu.items)
        AppendMenuW(popup.get(), flagsOf(item), command++, literally(item.title).c_str());

    POINT corner{menu.position.x, menu.position.y};
    // The position is relative to the owner's client area, but TrackPopupMenu wants screen
    // coordinates.
    ClientToScreen(owner, &corner);
    const int chosen =
        TrackPopupMenu(popup.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY, corner.x,
                       corner.y, 0, owner, nullptr);
    return chosen >= kFirstCommand ? std::optional(chosen - kFirstCommand) : std::nullopt;
}

} // namespace kelvanor::os::win32
