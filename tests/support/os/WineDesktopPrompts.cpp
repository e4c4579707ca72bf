// Working the system's menus, text field and dialogs.

#include "support/os/WineDesktop.h"

#include "platform/os/win32/WideText.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

namespace kelvanor::test {

using os::win32::narrow;
using os::win32::widen;

namespace {

constexpr const wchar_t* kMenuClass = L"#32768";
constexpr int kLongestText = 256;

// Each search goes on from the last window found, so a hidden window of the same class and title
// does not end it. A null title matches any; null comes back when nothing visible is left.
HWND findVisible(const wchar_t* windowClass, const wchar_t* title)
{
    HWND found = nullptr;
    do
        found = FindWindowExW(nullptr, found, windowClass, title);
    while (found && !IsWindowVisible(found));
    return found;
}

HMENU openMenu()
{
    return reinterpret_cast<HMENU>(SendMessageW(findVisible(kMenuClass, nullptr), MN_GETHMENU, 0, 0));
}

/// With its title as the user reads it, where an ampersand only marks the next character.
os::MenuItem itemOf(HMENU menu, int index)
{
    wchar_t text[kLongestText]{};
    GetMenuStringW(menu, index, text, kLongestText, MF_BYPOSITION);
    std::string title = narrow(text);
    // After an erase the marked character stands at `at`, and stepping over it keeps the second of
    // two ampersands: "Bass && air" becomes "Bass & air".
    for (std::size_t at = 0; (at = title.find('&', at)) != std::string::npos; ++at)
        title.erase(at, 1);
    const UINT state = GetMenuState(menu, index, MF_BYPOSITION);
    const bool separator = state & MF_SEPARATOR;
    // The last value is true for a separator, grayed or not.
    return {title, (state & MF_CHECKED) != 0, separator, separator || !(state & MF_GRAYED)};
}

// The focus is per thread, so this has to run on the window's thread. With no focus the name stays
// empty and the answer is false.
bool isEditFocused()
{
    wchar_t name[kLongestText]{};
    GetClassNameW(GetFocus(), name, kLongestText);
    return lstrcmpiW(name, L"Edit") == 0;
}

} // namespace

std::vector<os::MenuItem> WineDesktop::menuItems()
{
    require(openMenu, "a menu");
    return run([] {
        std::vector<os::MenuItem> items;
        for (int index = 0; index < GetMenuItemCount(openMenu()); ++index)
            items.push_back(itemOf(openMenu(), index));
        return items;
    });
}

void WineDesktop::chooseInMenu(const std::string& title)
{
    const auto items = menuItems();
    const auto item = std::ranges::find(items, title, &os::MenuItem::title);
    if (item == items.end())
        throw std::runtime_error("the menu has no item " + title);
    RECT place{};
    // The index serves as the position in the menu because `menuItems` keeps the separators. The
    // rectangle is in screen coordinates, whereas `click` counts from `kOrigin`.
    run([&] { GetMenuItemRect(nullptr, openMenu(), static_cast<UINT>(item - items.begin()), &place); });
    click({(place.left + place.right) / 2 - kOrigin.x, (place.top + place.bottom) / 2 - kOrigin.y});
}

void WineDesktop::enterText(const std::string& text)
{
    require(isEditFocused, "a text field");
    if (!text.empty())
        type(text);
    key("Return");
}

void* WineDesktop::waitForDialog(const std::string& title)
{
    HWND dialog = nullptr;
    // The title must match as a whole. The assignment leaves the handle for the steps below once
    // the wait ends.
    require([&] { return (dialog = findVisible(WC_DIALOG, widen(title).c_str())) != nullptr; }, title);
    settle();
    // With no window manager, keys go to the window under the pointer.
    RECT place{};
    GetWindowRect(dialog, &place);
    moveTo({(place.left + place.right) / 2 - kOrigin.x, place.bottom - 5 - kOrigin.y});
    return dialog;
}

void WineDesktop::chooseInFileDialog(const std::string& title, const std::filesystem::path& path)
{
    waitForDialog(title);
    require(isEditFocused, "the field for a file's name");
    // Not typed: the virtual keyboard has no keys outside ASCII.
    run([&] { SetWindowTextW(GetFocus(), path.c_str()); });
    // Return reaches the dialog because `waitForDialog` has left the pointer over it.
    key("Return");
}

} // namespace kelvanor::test
