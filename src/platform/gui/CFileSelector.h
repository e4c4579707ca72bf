#pragma once

#include <filesystem>
#include <string>

namespace kelvanor {

class AEffGUIEditor;

struct VstFileType {
    /// For the dialog's list of types; may be empty.
    std::string name;
    /// Without its point; empty for files of every kind.
    std::string extension;
};

enum VstFileSelectCommand { kVstFileLoad, kVstFileSave };

struct VstFileSelect {
    VstFileSelectCommand command = kVstFileLoad;
    VstFileType fileType;
    std::string title;
    /// A folder, or a folder and a name to suggest. A leading "~" is the user's home folder.
    std::string initialPath;
    /// The answer.
    std::filesystem::path returnPath;
};

/// The system's dialog for choosing one file. [control thread]
class CFileSelector {
public:
    explicit CFileSelector(const AEffGUIEditor* owner) : editor(owner) {}

    /// The number of files chosen: 1, or 0 if the user cancelled or the editor is closed, also if that
    /// happened meanwhile. After a 0 the editor may even have been destroyed, so just return.
    int run(VstFileSelect& request);

private:
    const AEffGUIEditor* editor;
};

} // namespace kelvanor
