// The Save and Load buttons. A dialog or an alert may outlast the editor: nothing follows an alert, or a
// dialog that gives no file.
#include "editor/controls/PlugEd.h"

#include "editor/controls/BankFiles.h"
#include "platform/gui/CFileSelector.h"
#include "platform/gui/CFrame.h"

namespace kelvanor {
namespace {

void tellUser(const PlugEd& editor, const BankFailure& failure)
{
    // An empty failure means that all went well. Without a frame there is nothing to show the
    // alert in, and the failure passes silently.
    if (failure && editor.getFrame())
        editor.getFrame()->showAlert(*failure);
}

} // namespace

std::optional<std::filesystem::path> PlugEd::runFileSelector(FileAccess access, std::string_view title,
                                                             std::string_view initialPath,
                                                             const VstFileType& type) const
{
    VstFileSelect request;
    request.command = access == FileAccess::kOpen ? kVstFileLoad : kVstFileSave;
    request.fileType = type;
    request.title = title;
    request.initialPath = initialPath;
    // A count of 0 means that no file was chosen. From here on only the local request is read,
    // since the editor may have been destroyed while the dialog ran.
    if (CFileSelector(this).run(request) == 0)
        return std::nullopt;
    return request.returnPath;
}

// Both bank dialogs come through here, so saving and loading agree on the file extension.
std::optional<std::filesystem::path> PlugEd::runBankFileSelector(FileAccess access, std::string_view title,
                                                                 std::string_view initialPath) const
{
    const VstFileType bankFileType{.name = "", .extension = "kvb"};
    return runFileSelector(access, title, initialPath, bankFileType);
}

void PlugEd::saveBankFile()
{
    // The initial path for saving includes a file name to propose, while the one for loading is
    // just a folder.
    if (const auto path = runBankFileSelector(FileAccess::kSave, "Choose destination filename",
                                              "~/Desktop/Kelvanor bank.kvb"))
        tellUser(*this, saveBank(plug, *path));
}

void PlugEd::loadBankFile()
{
    if (const auto path = runBankFileSelector(FileAccess::kOpen, "Select preset file", "~/Desktop"))
        tellUser(*this, loadBank(plug, *path));
}

} // namespace kelvanor
