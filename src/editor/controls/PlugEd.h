#pragma once

#include "editor/controls/EditGestures.h"
#include "editor/controls/LinkedGroups.h"
#include "editor/framework/VGEditor.h"
#include "plug/PlugEditor.h"

#include <filesystem>

namespace kelvanor {

class COptionMenu;
class CTextEdit;
class EQGraph;
class nVU;
struct VstFileType;

/// The equaliser's editor: three pages of controls, and what each control does.
///
/// Values travel in a ring. A control reports to `valueChanged`, which tells the plug-in; the plug-in calls
/// `setParameter`, which shows the value in every control with that tag. The editor lives as long as the
/// plug-in, which calls it whether or not a window is open. [control thread]
class PlugEd final : public VGEditor, public PlugEditor {
public:
    explicit PlugEd(Plug& owner);

    // Showing the plug-in's values (PlugEd.cpp)

    void setParameter(int index, float value) override;
    void showProgram(int program) override;
    void showSnapshot(int row) override;
    /// `alternative` asks for a frequency as a note.
    std::string getParameterDisplay(int tag, bool alternative) const override;
    /// A band's button stands for its bypass, also where it shows the band's shape.
    void getTagAtPoint(int x, int y, int& tag) override;

    // The window and its pages (PlugEdPages.cpp)

    bool open(void* parent) override;
    /// Builds a page that has been asked for, and refreshes the window at most 30 times a second.
    void idle() override;
    /// Empty if there is no such page.
    static std::string_view getLayoutText(int page);

    // What the controls do (PlugEdDispatch.cpp)

    void valueChanged(CControl& control) override;

    // Changing parameters (PlugEdEditing.cpp)

    void beginEdit(int index) override;
    void endEdit(int index) override;
    /// Alt on Flat resets the bands, Ctrl and Shift invert a gain, and Ctrl and Alt link a parameter.
    int controlModifierClicked(CControl& control, Buttons buttons) override;
    /// A link's outline returns when the host takes its own away, or the link would go on unseen.
    void setControlHighlight(int tag, bool on, int color) override;
    /// With `alternative`, the text for a frequency is read as a note.
    void setParameterFromString(int tag, std::string_view text, bool alternative) override;

    // Bank files (PlugEdBanks.cpp)

    enum class FileAccess { kOpen, kSave };

    /// Nothing if the user cancels. The editor may have been destroyed by then, so just return.
    std::optional<std::filesystem::path> runFileSelector(FileAccess access, std::string_view title,
                                                         std::string_view initialPath,
                                                         const VstFileType& type) const;
    std::optional<std::filesystem::path> runBankFileSelector(FileAccess access, std::string_view title,
                                                             std::string_view initialPath) const;

    // The user's settings (PlugEdPreferences.cpp)

    void applyPreferences() override;

    // The editor's share of the saved state (PlugEdState.cpp)

    void saveEditorState(JSONNode& root, bool isPreset) override;
    void loadEditorState(const JSONNode& root, bool isPreset) override;

private:
    /// The stereo menu holds the five modes, a separator and "Solo".
    static constexpr int kSoloEntry = 6;

    // PlugEd.cpp
    void show(int tag, int number) { setParameter(tag, static_cast<float>(number)); }
    void showAgain(int index);
    void showChoice(int menuTag, int index);
    void showInOtherForms(int index);
    void showTrueQs();
    void markStereoMenu();
    void setAnalyserState(bool on);
    void setPrePost(bool pre);

    // PlugEdPages.cpp
    void requestPage(int page);
    void switchPage();
    void clearControls() override;
    void bindControls();
    void findControls();
    void showEverything();
    void fitWindowToPage();
    void refreshDisplays();

    // PlugEdFactory.cpp
    int tagFromName(std::string_view name) const override;
    std::unique_ptr<CView> createCustomControl(const LayoutElement& element) override;

    // PlugEdDispatch.cpp
    /// What a momentary button does at its press.
    using Command = void (*)(PlugEd&);
    static Command commandFor(int tag);
    void takeEditorValue(const CControl& control);
    void chooseStereoEntry(int entry);
    void chooseSnapshot(int row);
    void stepProgram(int step);
    void renameProgram(const CControl& control);
    void clearClip();
    void selectBand(int band);
    void operateSetup(const CControl& control);

    // PlugEdEditing.cpp
    void moveParameter(const CControl& control);
    void flattenBands();
    void resetBands();
    bool toggleLink(int tag, LinkedGroups::Group group);
    void showLink(int index);

    // PlugEdBanks.cpp
    void saveBankFile();
    void loadBankFile();

    /// The current page's; null if it has none, or while the editor is closed.
    struct BoundControls {
        EQGraph* graph = nullptr;
        nVU* meter = nullptr;
        CTextEdit* meterReadout = nullptr;
        COptionMenu* programMenu = nullptr;
        COptionMenu* stereoMenu = nullptr;
    };

    Plug& plug;
    EditGestures gestures;
    LinkedGroups linkedGroups;
    BoundControls bound;

    int shownPage = 0;
    /// Differs until the next idle: a page cannot go while one of its tabs is reporting.
    int requestedPage = 0;
    bool setupVisible = false;
    bool analyserState = false;
    bool prePost = false;
    /// The snapshot that a right click on the A/B menu goes back to.
    int lastSnapshot = 1;
    bool showTrueQ = false;

    /// A value has changed since the graph was last told.
    bool curveDirty = true;
    std::int64_t lastTick = -1;
};

} // namespace kelvanor
