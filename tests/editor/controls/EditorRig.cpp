/*
 * Opens the plug-in's editor against a recording host and carries out what a user would do as
 * clicks on the page. Those actions leave their trace in `calls`, and the two gesture methods read
 * that record afterwards. The rig is itself the editor's host callback from construction until
 * destruction, so a resize request reaches `onResize`. Sound goes through the same plug-in by
 * `play`.
 */
#include "editor/controls/EditorRig.h"

#include "editor/controls/ProductEditor.h"
#include "platform/gui/Buttons.h"

#include <cmath>
#include <numbers>

namespace kelvanor::test {

EditorRig::EditorRig(Echo echo)
    : PlugRig(echo, EditorFactory(makeProductEditor)),
      EditorDriver(*plug.getEditor()),
      editor(dynamic_cast<PlugEd&>(*plug.getEditor()))
{
    editor.setHostCallback(this);
    idle();
}

EditorRig::~EditorRig()
{
    // The bases are destroyed after this body, so the editor must stop calling the rig while it is
    // still whole.
    editor.setHostCallback(nullptr);
}

std::intptr_t EditorRig::hostRequest(int request, std::intptr_t /*value*/)
{
    if (request == kHostRequestResize && onResize)
        onResize();
    return 0;
}

void EditorRig::showPage(int page)
{
    click(find(kGUIPageChange, page));
    idle();
}

void EditorRig::chooseIn(int menuTag, const std::string& title)
{
    // The title goes in first, because the click is what opens the menu.
    chooseInMenus(title);
    click(find(menuTag));
}

CPoint EditorRig::inPanel(CPoint point) const
{
    return areaOf(find(kGUIPrefsChange)).topLeft() + point;
}

void EditorRig::chooseSetting(std::string_view setting, std::string_view label)
{
    const GlobalSettings& store = GlobalSettings::instance();
    std::map<int, int> rowsOnTab;
    for (int index = 0; index < store.settingCount(); ++index) {
        const int tab = store.settingPage(index);
        // Each setting takes a row of its tab, matching or not. The third on tab 1 has row 2, so
        // its option 2 is clicked at (320, 102), after the tab at (180, 16).
        const int row = rowsOnTab[tab]++;
        for (int option = 0; option < store.optionCount(index); ++option) {
            if (store.settingName(index) != setting || store.optionText(index, option) != label)
                continue;
            click(find<CKickButton>(kGUISetup));
            click(inPanel({60 + 120 * tab, 16}));
            click(inPanel({180 + 70 * option, 54 + 24 * row}));
            click(find<CKickButton>(kGUISetup));
            return;
        }
    }
    FAIL() << setting << " has no option " << label;
}

std::array<float, 2> EditorRig::play(float amplitude, float hertz, int blocks)
{
    constexpr int kFrames = 1024;
    std::array<std::array<float, kFrames>, 2> audio{};
    const std::array channels{audio[0].data(), audio[1].data()};
    for (int block = 0; block < blocks; ++block) {
        for (int frame = 0; frame < kFrames; ++frame) {
            audio[0][frame] = audio[1][frame] = amplitude * static_cast<float>(std::sin(phase));
            // The phase lives in the rig, so the sine runs on without a jump between blocks and
            // between calls.
            phase += 2 * std::numbers::pi * hertz / plug.getSampleRate();
        }
        plug.processReplacing(channels.data(), channels.data(), kFrames);
    }
    return {std::ranges::max(audio[0]), std::ranges::max(audio[1])};
}

testing::AssertionResult EditorRig::gesturesAreWhole() const
{
    std::map<int, bool> touched;
    for (const HostCall& call : calls) {
        const bool begins = call.opcode == audioMasterBeginEdit;
        // The exchange gives the earlier state, false at first. A second touch finds true again
        // and a release without a touch finds false again, so equality means a broken pair.
        if ((begins || call.opcode == audioMasterEndEdit) &&
            std::exchange(touched[call.index], begins) == begins)
            return testing::AssertionFailure()
                   << call.index << " has the gestures " << gesturesOn(call.index);
    }
    for (const auto& [index, isTouched] : touched)
        if (isTouched)
            return testing::AssertionFailure() << index << " is never released";
    return testing::AssertionSuccess();
}

std::string EditorRig::gesturesOn(int index) const
{
    std::string letters;
    for (const HostCall& call : calls) {
        if (call.index != index)
            continue;
        if (call.opcode == audioMasterBeginEdit)
            letters += '(';
        else if (call.opcode == audioMasterEndEdit)
            letters += ')';
        else if (call.opcode == audioMasterAutomate && !letters.ends_with('v'))
            letters += 'v';
    }
    return letters;
}

} // namespace kelvanor::test
