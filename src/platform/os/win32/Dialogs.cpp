#include "platform/os/win32/Dialogs.h"

#include "platform/os/Files.h"
#include "platform/os/win32/Owned.h"
#include "platform/os/win32/WideText.h"

#include <commdlg.h>
#include <shlobj.h>

#include <utility>

namespace kelvanor::os::win32 {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLongestPath = 32768;

/// The desktop has a row of its own since it is often moved out of the home folder.
constexpr std::pair<std::string_view, int> kHomeFolders[] = {{"~/Desktop", CSIDL_DESKTOPDIRECTORY},
                                                             {"~", CSIDL_PROFILE}};

fs::path expandHome(std::string_view path)
{
    for (const auto& [prefix, id] : kHomeFolders) {
        if (!path.starts_with(prefix) || (path.size() > prefix.size() && path[prefix.size()] != '/'))
            continue;
        std::wstring folder(MAX_PATH, L'\0');
        SHGetFolderPathW(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, folder.data());
        return folder.c_str() + widen(path.substr(prefix.size()));
    }
    return pathFromUtf8(path);
}

/// Description and pattern, each ending in a NUL; the string's own NUL ends the list.
std::wstring filterOf(const FileDialog& dialog)
{
    const std::string pattern = "*." + (dialog.extension.empty() ? "*" : dialog.extension);
    const std::string description =
        dialog.typeName.empty() ? pattern : dialog.typeName + " (" + pattern + ")";
    return widen(description + '\0' + pattern + '\0');
}

/// Where the window of the dialog that is being opened is to be noted. [control thread]
HWND* awaitedDialog = nullptr;

/// The system does not tell us a dialog's window, so a hook takes the first one that is made.
LRESULT CALLBACK noteDialog(int code, WPARAM wParam, LPARAM lParam)
{
    const auto window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND && awaitedDialog && !*awaitedDialog &&
        GetClassLongPtrW(window, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG))
        *awaitedDialog = window;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

/// With the dialogs that it has opened in its turn.
void dismiss(HWND dialog)
{
    for (HWND other = nullptr; (other = FindWindowExW(nullptr, other, WC_DIALOG, nullptr));)
        if (GetWindow(other, GW_OWNER) == dialog)
            dismiss(other);

    // The question whether to replace a file cannot be closed, only answered.
    if (GetDlgItem(dialog, IDNO) && !GetDlgItem(dialog, IDCANCEL))
        PostMessageW(dialog, WM_COMMAND, IDNO, 0);
    else
        PostMessageW(dialog, WM_CLOSE, 0, 0);
}

} // namespace

template <typename Loop>
void Dialogs::run(HWND window, Loop loop)
{
    HWND* const outer = std::exchange(awaitedDialog, &running.emplace_back());
    const Owned<HHOOK, UnhookWindowsHookEx> hook(
        SetWindowsHookExW(WH_CBT, noteDialog, nullptr, GetCurrentThreadId()));
    loop(GetAncestor(window, GA_ROOT));
    awaitedDialog = outer;
    running.pop_back();
}

std::optional<fs::path> Dialogs::runFileDialog(HWND window, const FileDialog& dialog)
{
    const fs::path initial = expandHome(dialog.initialPath).make_preferred();
    std::error_code ignored;
    const bool suggestsName = initial.has_extension() && !fs::is_directory(initial, ignored);
    const fs::path folder = suggestsName ? initial.parent_path() : initial;
    std::wstring chosen = suggestsName ? initial.filename().native() : L"";
    chosen.resize(kLongestPath);
    const std::wstring title = widen(dialog.title);
    const std::wstring filter = filterOf(dialog);
    const std::wstring extension = widen(dialog.extension);
    const bool saving = dialog.purpose == FileDialog::Purpose::Save;

    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.lpstrFilter = filter.c_str();
    request.lpstrFile = chosen.data();
    request.nMaxFile = static_cast<DWORD>(chosen.size());
    request.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    request.lpstrTitle = title.c_str();
    request.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    // The current directory is the host's.
    request.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
                    (saving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);

    bool accepted = false;
    run(window, [&](HWND topLevel) {
        request.hwndOwner = topLevel;
        accepted = saving ? GetSaveFileNameW(&request) : GetOpenFileNameW(&request);
    });
    return accepted ? std::optional<fs::path>(chosen.c_str()) : std::nullopt;
}

void Dialogs::runAlert(HWND window, const Alert& alert)
{
    run(window, [&](HWND topLevel) {
        MessageBoxW(topLevel, widen(alert.message).c_str(), widen(alert.title).c_str(),
                    MB_OK | MB_ICONWARNING);
    });
}

void Dialogs::cancel()
{
    for (HWND dialog : running)
        if (dialog)
            dismiss(dialog);
}

} // namespace kelvanor::os::win32
