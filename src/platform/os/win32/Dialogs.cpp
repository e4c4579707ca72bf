#include "platform/os/win32/Dialogs.h"

#include "platform/os/Files.h"
#include "platform/os/win32/WideText.h"

#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>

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

bool isOwnedBy(HWND window, HWND owner)
{
    while ((window = GetWindow(window, GW_OWNER)))
        if (window == owner)
            return true;
    return false;
}

std::vector<HWND> dialogsOwnedBy(HWND owner)
{
    std::vector<HWND> dialogs;
    for (HWND dialog = nullptr; (dialog = FindWindowExW(nullptr, dialog, WC_DIALOG, nullptr));)
        if (isOwnedBy(dialog, owner))
            dialogs.push_back(dialog);
    return dialogs;
}

} // namespace

template <typename Loop>
void Dialogs::run(HWND window, Loop loop)
{
    HWND topLevel = GetAncestor(window, GA_ROOT);
    const bool outermost = !owner;
    if (outermost) {
        owner = topLevel;
        dialogsBefore = dialogsOwnedBy(owner);
    }
    loop(topLevel);
    if (outermost)
        owner = nullptr;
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
    if (!owner)
        return;
    for (HWND dialog : dialogsOwnedBy(owner)) {
        if (std::ranges::find(dialogsBefore, dialog) != dialogsBefore.end())
            continue;
        // The question whether to replace a file cannot be closed, only answered.
        if (GetDlgItem(dialog, IDNO))
            PostMessageW(dialog, WM_COMMAND, IDNO, 0);
        else
            PostMessageW(dialog, WM_CLOSE, 0, 0);
    }
}

} // namespace kelvanor::os::win32
