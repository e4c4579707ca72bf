#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace kelvanor {

class AEffEditor;
class Plug;
struct JSONNode;

/// The member of a saved state that is the editor's.
inline constexpr std::string_view kSettingsKey = "settings";

/// What the plug-in object tells its editor, whether or not a window is open. [control thread]
class PlugEditor {
public:
    virtual ~PlugEditor() = default;

    /// A parameter has a new normalised value; or an editor tag comes back, with any value.
    virtual void setParameter(int index, float value) = 0;

    /// These follow every selection, whoever made it: the editor, the host or a loaded state.
    virtual void showProgram(int program) = 0;
    virtual void showSnapshot(int row) = 0;

    /// The settings have been applied to the core, and may have changed.
    virtual void applyPreferences() = 0;

    /// Appends the member "settings" to `root`. A bank's begins with `Plug::writeSelection`.
    virtual void saveEditorState(JSONNode& root, bool isPreset) = 0;

    /// Called in the middle of each load that works, when programs, their names, snapshots and the
    /// selection are in place. Afterwards every value is shown, and the selection.
    virtual void loadEditorState(const JSONNode& root, bool isPreset) = 0;
};

/// Makes the editor, which is a `PlugEditor` as well. It runs inside the constructor of the `Plug`, before
/// the settings and the default bank are read.
using EditorFactory = std::function<std::unique_ptr<AEffEditor>(Plug&)>;

} // namespace kelvanor
