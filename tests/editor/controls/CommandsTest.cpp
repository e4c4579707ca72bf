// The header's and the footer's menus and buttons.
#include "editor/controls/CEQText.h"
#include "editor/controls/EditorRig.h"
#include "editor/controls/ProductEditor.h"
#include "platform/gui/Buttons.h"
#include "platform/gui/COptionMenu.h"
#include "platform/gui/CTextEdit.h"
#include "platform/os/Files.h"

#include <fstream>

namespace kelvanor::test {
namespace {

namespace fs = std::filesystem;

// Drives the header and footer of an open editor by control tags. GoogleTest builds a new fixture
// for each test, so values, menus and alerts start afresh.
class Commands : public PlugTest, protected EditorRig {
protected:
    void press(int tag, Buttons buttons = kLButton) { click(find(tag), buttons); }

    /// Opens a menu and cancels it.
    std::vector<std::string> checkedIn(int tag)
    {
        // Without a handler nothing is chosen, but the opened menu is still recorded in `menus`,
        // where its check marks are read. The handler stays empty afterwards.
        onMenu = {};
        press(tag);
        std::vector<std::string> titles;
        for (const os::MenuItem& item : menus.back().items)
            if (item.checked)
                titles.push_back(item.title);
        return titles;
    }

    void rename(std::string_view name)
    {
        // The right button opens the name for editing. A failed ASSERT in a helper like this one
        // ends the helper, not the test that called it.
        press(kGUIPresetMenu, kRButton);
        ASSERT_TRUE(enterText(name));
    }

    void pressWithFile(int tag, const fs::path& path)
    {
        // The answer has to be in place before the press that opens the dialog.
        chooseInFileDialogs(path);
        press(tag);
    }

    void saveAsDefault()
    {
        // Both points are relative to the setup panel, so a test has to open that panel first.
        click(inPanel({599, 20}));
        click(inPanel({181, 230}));
    }
    // Looks two pixels beside the point that saveAsDefault clicks, and counts pure white as lit.
    bool saveIsLit() { return pixelAt(inPanel({183, 230})) == 0xffffff; }

    // Adds to each test here the check that no gesture is left open or closed twice.
    void TearDown() override { EXPECT_TRUE(gesturesAreWhole()); }

    ScratchFolder folder;
};

using Titles = std::vector<std::string>;

TEST_F(Commands, ModeMenusSetTheirParametersUndoablyAndFollowTheHost)
{
    chooseIn(kGUIProcessMode, "Linear Phase");
    chooseIn(kGUIStereoMode, "Right");
    chooseIn(kGUIStereoMode, "Solo");
    EXPECT_EQ(seen(kMode), 4);
    EXPECT_EQ(checkedIn(kGUIStereoMode), (Titles{"Right", "Solo"}));
    EXPECT_EQ(editor.getTagValue(kGUIStereoMode), 4) << "the face shows the mode, not the entry chosen last";
    // One gesture begun, given a value and ended.
    EXPECT_EQ(gesturesOn(kSolo), "(v)");

    // Three choices made three steps. Undoing them brings back Digital and Stereo, and one redo
    // then repeats the oldest choice, the process mode.
    for (int step = 0; step < 3; ++step)
        press(kGUIUndo);
    EXPECT_EQ(checkedIn(kGUIProcessMode), Titles{"Digital"});
    EXPECT_EQ(checkedIn(kGUIStereoMode), Titles{"Stereo"});
    press(kGUIRedo);
    EXPECT_EQ(checkedIn(kGUIProcessMode), Titles{"Linear Phase"});

    // A host can leave the switch half way, and choosing the entry from there has to end with Solo
    // on.
    plug.setParameter(kSolo, 0.5f);
    chooseIn(kGUIStereoMode, "Solo");
    set(kStereoMode, 1);
    EXPECT_EQ(checkedIn(kGUIStereoMode), (Titles{"Mid", "Solo"}));
}

TEST_F(Commands, FlatLevelsTheGainsAndWithAltResetsTheBands)
{
    // Takes in the overall gain, two band gains and a slope, so that what each kind of click
    // leaves alone shows as well.
    const std::map<int, float> changed{
        {kGain, 0.1f}, {kBand2Gain, 0.2f}, {kBand6Gain, 0.3f}, {kLPFOrder, 0.9f}};
    for (const auto& [index, value] : changed)
        plug.setParameter(index, value);
    const ParamValues before = liveValues(plug);

    press(kGUIFlat);
    // A gesture is sent just for gains that move: band 1 already stood at its default, and a slope
    // is no gain.
    EXPECT_EQ(gesturesOn(kBand2Gain) + gesturesOn(kBand6Gain), "(v)(v)");
    EXPECT_EQ(gesturesOn(kBand1Gain) + gesturesOn(kLPFOrder), "");

    // With Alt the slope goes back to its default too, while the overall gain keeps its 0.1.
    press(kGUIFlat, kLButton | kAlt);
    ParamValues expected = normalizedValues(kParamDefaults);
    expected[kGain] = 0.1f;
    EXPECT_EQ(liveValues(plug), expected);

    // Brings back the two gains and the slope that the clicks took away. The overall gain was not
    // touched by either click and still has to be 0.1 afterwards.
    for (int step = 0; step < 3; ++step)
        press(kGUIUndo);
    EXPECT_EQ(liveValues(plug), before);
}

TEST_F(Commands, SnapshotsAreChosenCopiedAndSwapped)
{
    edit(kGain, 0.8f);
    chooseIn(kGUICopyTo, "D");
    // A right click swaps with the partner snapshot. It leads from A to B here, and B still has
    // the default gain because the copy went to D alone.
    press(kGUIABMenu, kRButton);
    EXPECT_EQ(checkedIn(kGUIABMenu), Titles{"B"});
    EXPECT_EQ(editor.getTagValue(kGain), 0.5f);

    chooseIn(kGUIABMenu, "D");
    EXPECT_EQ(editor.getTagValue(kGain), 0.8f);
    // Choosing D from B has made those two the partners, so the swaps now go B, D and so on.
    for (const char* swappedTo : {"B", "D"}) {
        press(kGUIABMenu, kRButton);
        EXPECT_EQ(checkedIn(kGUIABMenu), Titles{swappedTo});
    }

    press(kGUIUndo);
    EXPECT_EQ(plug.getCurrentSnapshot(), 3) << "comparing leaves no step to undo";
    plug.setParameter(kABBank, 1);
    EXPECT_EQ(checkedIn(kGUIABMenu), Titles{"H"});
}

using CommandsWithLateEcho = PlugTest;

// With Echo::kLater the host's answers wait until drain, so the clicks in one call of gainAfter
// come before any answer.
TEST_F(CommandsWithLateEcho, SwappingFasterThanTheHostAnswersLosesNeitherSnapshot)
{
    // A holds 0.8 and B the default 0.5. Two swaps end on A and three on B, and one more swap has
    // to find the other value intact.
    for (const int swaps : {2, 3}) {
        EditorRig rig(Echo::kLater);
        const auto gainAfter = [&](int clicks) {
            for (int click = 0; click < clicks; ++click)
                rig.click(rig.find(kGUIABMenu), kRButton);
            EXPECT_TRUE(rig.drain());
            return rig.plug.getParameter(kGain);
        };
        rig.plug.setParameter(kGain, 0.8f);
        EXPECT_EQ(gainAfter(swaps), swaps == 2 ? 0.8f : 0.5f);
        EXPECT_EQ(gainAfter(1), swaps == 2 ? 0.5f : 0.8f);
    }
}

TEST_F(Commands, ProgramsAreChosenAndSteppedThroughWithoutWrapping)
{
    edit(kGain, 0.8f);
    // The first program is current, so there is nothing before it and the step is ignored.
    press(kGUIPresetPrev);
    EXPECT_EQ(checkedIn(kGUIPresetMenu), Titles{"001 - None"});
    press(kGUIPresetNext);
    EXPECT_EQ(checkedIn(kGUIPresetMenu), Titles{"002 - None"});
    EXPECT_EQ(editor.getTagValue(kGain), 0.5f);
    press(kGUIPresetPrev);
    // The edit stayed with the first program while the second showed its default.
    EXPECT_EQ(editor.getTagValue(kGain), 0.8f);

    chooseIn(kGUIPresetMenu, "020 - None");
    // Program 20 is the last and has index 19, so stepping on stays there instead of going round
    // to the first.
    press(kGUIPresetNext);
    EXPECT_EQ(plug.getProgram(), 19);
    EXPECT_EQ(checkedIn(kGUIPresetMenu), Titles{"020 - None"});
}

TEST_F(Commands, RenamingEditsTheNameWithoutItsNumber)
{
    rename("Kick - close");
    press(kGUIPresetMenu, kRButton);
    // The name holds the same " - " that parts it from its number, so cutting at the last one
    // would lose "Kick".
    EXPECT_EQ(textField()->text, "Kick - close");
    idle();
    pressKey(os::Key::Return);
    EXPECT_EQ(checkedIn(kGUIPresetMenu), Titles{"001 - Kick - close"});

    // Compares the painted face, since after Escape the typed text must not stay visible either.
    const auto face = pictureOf(areaOf(find(kGUIPresetMenu)));
    press(kGUIPresetMenu, kRButton);
    idle();
    enterText("Not this", os::TextFieldEnd::Escape);
    EXPECT_EQ(pictureOf(areaOf(find(kGUIPresetMenu))), face);

    press(kGUIPresetMenu, kRButton);
    plug.setProgram(4);
    EXPECT_FALSE(textField()) << "the name would go to the wrong program";
}

TEST_F(Commands, ANameOutsideAsciiIsKeptInWholeCharactersAndShown)
{
    const auto faceWith = [this](std::string_view name) {
        rename(name);
        return pictureOf(areaOf(find(kGUIPresetMenu)));
    };
    // The names differ in one letter. If both letters were drawn as the same placeholder, the
    // pictures would match.
    EXPECT_NE(faceWith("Flüte"), faceWith("Flöte"));

    // In UTF-8 the name has 60 bytes, of which 54 come back. The next character needs three more,
    // and the cut falls before it, not inside it.
    rename("ÄÖÜ低音ÄÖÜ低音ÄÖÜ低音ÄÖÜ低音ÄÖÜ低音");
    pressWithFile(kGUISave, folder / "Bänke.kvb");
    // Empties the name, so that what the menu shows after loading can only come from the file. The
    // file's own name is outside ASCII too.
    rename("");
    pressWithFile(kGUILoad, folder / "Bänke.kvb");
    EXPECT_EQ(checkedIn(kGUIPresetMenu), Titles{"001 - ÄÖÜ低音ÄÖÜ低音ÄÖÜ低音ÄÖÜ低音ÄÖÜ"});
}

TEST_F(Commands, TheClipLampStaysLitUntilItIsClicked)
{
    // 1.5 is above full scale and lights the lamp. The quiet block after it must not put it out
    // before the editor has looked.
    play(1.5f);
    play(0.1f);
    idle();
    EXPECT_EQ(editor.getTagValue(kGUIClip), 1);
    press(kGUIClip);
    idle();
    EXPECT_EQ(editor.getTagValue(kGUIClip), 0);
}

TEST_F(Commands, TheMeterButtonMovesTheReadingBeforeTheEqualiser)
{
    set(kGain, -12);
    play(0);
    // A level of 0.5 is about -6 dB. The gain of -12 dB makes it -18 behind the equaliser, and
    // after the button is pressed the reading is the -6 in front of it.
    for (const char* reading : {"-18.0        -18.0", "-6.0        -6.0"}) {
        play(0.5f);
        idle();
        EXPECT_EQ(find<CTextEdit>(kGUIMeterReadout).getText(), reading);
        press(kGUIMeterPrePost);
    }
}

TEST_F(Commands, ASavedBankLoadsIntoAnotherInstanceWhole)
{
    // Sets one thing of each kind that a bank has to carry: program, name, two snapshots, a
    // parameter, the two display buttons and the page.
    chooseIn(kGUIPresetMenu, "003 - None");
    rename("Bass");
    chooseIn(kGUIABMenu, "F");
    chooseIn(kGUIABMenu, "C");
    edit(kBand1Gain, 0.75f);
    press(kGUIAnalyser);
    press(kGUIMeterPrePost);
    showPage(1);
    pressWithFile(kGUISave, folder / "mine.kvb");
    EXPECT_EQ(fileDialogs.back().purpose, os::FileDialog::Purpose::Save);
    EXPECT_EQ(fileDialogs.size(), 1U);

    EditorRig other;
    other.chooseInFileDialogs(folder / "mine.kvb");
    other.click(other.find(kGUILoad));
    other.idle();
    EXPECT_EQ(other.fileDialogs.back().purpose, os::FileDialog::Purpose::Open);
    // Comparing the saved state of both instances covers what the pictures below can't show.
    EXPECT_EQ(other.save(), save());
    // The graph is left out: a file's six decimals shift its smoothed edges by a shade.
    for (const CRect area : {CRect{0, 0, 760, 30}, {659, 30, 760, 331}, {0, 331, 760, 472}})
        EXPECT_EQ(other.pictureOf(area), pictureOf(area)) << area.top;
    // F was current before C, so a right click goes to index 5 if the partner snapshot came along
    // in the file.
    other.click(other.find(kGUIABMenu), kRButton);
    EXPECT_EQ(other.plug.getCurrentSnapshot(), 5);
    EXPECT_TRUE(alerts.empty() && other.alerts.empty());
}

TEST_F(Commands, ALoadedBankOrPresetLeavesNothingToUndoOrRedo)
{
    set(kBand3Gain, -3);
    const StateChunk bank = save();
    const StateChunk preset = save(true);
    ASSERT_TRUE(os::writeFile(folder / "flat.kvb", bank));
    // Two typed values and one undo leave a step in both directions, 5.5 to undo and 2.5 to redo,
    // so each load has both to clear.
    const auto typeGains = [this] {
        for (const char* typed : {"5.5", "2.5"}) {
            doubleClick(find<CEQText>(kBand3Gain));
            ASSERT_TRUE(enterText(typed));
        }
    };
    const std::function<void()> loads[] = {[&] { pressWithFile(kGUILoad, folder / "flat.kvb"); },
                                           [&] { ASSERT_TRUE(plug.setChunk(bank, false)); },
                                           [&] { ASSERT_TRUE(plug.setChunk(preset, true)); }};
    for (const auto& loadState : loads) {
        set(kBand3Gain, 0);
        typeGains();
        press(kGUIUndo);
        ASSERT_NEAR(seen(kBand3Gain), 5.5, 1e-4);
        loadState();
        const StateChunk loaded = save();
        // If a step had survived the load, one of the buttons would write an old gain over the
        // loaded -3.
        for (const int button : {kGUIUndo, kGUIRedo}) {
            press(button);
            EXPECT_TRUE(save() == loaded) << button;
        }
        EXPECT_NEAR(seen(kBand3Gain), -3, 1e-4);
    }

    // Choosing a program keeps the steps, which act on the program that is current.
    typeGains();
    // The undo takes 2.5 back to 5.5, and it does so in program 2, although the values were typed
    // in program 1.
    chooseIn(kGUIPresetMenu, "002 - None");
    press(kGUIUndo);
    EXPECT_NEAR(seen(kBand3Gain), 5.5, 1e-4);
}

TEST_F(Commands, AFileThatIsNoBankChangesNothingAndSaysSo)
{
    StateChunk cutShort = save();
    cutShort.resize(cutShort.size() / 2);
    ASSERT_TRUE(os::writeFile(folder / "cut", cutShort));
    // A preset is a sound state but not a bank, so loading it as one has to be refused.
    ASSERT_TRUE(os::writeFile(folder / "preset", save(true)));
    ASSERT_TRUE(os::writeFile(folder / "empty", {}));
    ASSERT_TRUE(os::writeFile(folder / "huge", save()));
    // Extends the file to 5 GiB, beyond what 32 bits can count. The wide type is needed, as 5 <<
    // 30 would overflow an int.
    fs::resize_file(folder / "huge", std::uintmax_t{5} << 30);
    // A parser that calls itself for each bracket would go 100,000 levels deep here.
    std::ofstream(folder / "deep") << std::string(100'000, '[');

    edit(kGain, 0.8f);
    const StateChunk before = save();
    // "missing" was not written, and "." is the folder itself.
    for (const char* name : {"cut", "preset", "empty", "huge", "deep", "missing", "."}) {
        alerts.clear();
        pressWithFile(kGUILoad, folder / name);
        ASSERT_EQ(alerts.size(), 1U) << name;
        EXPECT_TRUE(alerts[0].message.ends_with((folder / name).string()));
        EXPECT_EQ(save(), before) << name;
    }
}

TEST_F(Commands, AFailedSaveSaysSoAndACancelledOneDoesNot)
{
    // No file has been offered to the dialogs yet, so both are cancelled, and that is no error to
    // report.
    press(kGUISave);
    press(kGUILoad);
    EXPECT_TRUE(alerts.empty());

    pressWithFile(kGUISave, folder / "missing" / "mine.kvb");
    EXPECT_EQ(alerts.size(), 1U);
    // The failed save must not leave the missing folder or a part of the file behind.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(Commands, TheDefaultBankGetsItsFolderAndSaveLightsOnlyOnSuccess)
{
    edit(kGain, 0.75f);
    press(kGUISetup);
    // fs::remove takes away the empty folder, so saving has to create it again.
    fs::remove(bankFolder.path());
    saveAsDefault();
    EXPECT_TRUE(saveIsLit());
    // A new instance starts from the bank that was just saved.
    EXPECT_EQ(PlugRig().plug.getParameter(kGain), 0.75f);

    fs::remove_all(bankFolder.path());
    // With a file in its place the folder can't be created. The lamp was lit by the first save and
    // has to go out now.
    std::ofstream(bankFolder.path()) << "a file is in the folder's way";
    saveAsDefault();
    EXPECT_FALSE(saveIsLit());
    EXPECT_EQ(alerts.size(), 1U);
}

/// What may happen while the user is looking at a menu, a dialog or an alert.
class Interruptions : public PlugTest {
protected:
    // Looks the editor up on each call, so no reference outlives the plug-in. `plug` must not be
    // null.
    PlugEd& editor() { return dynamic_cast<PlugEd&>(*plug->getEditor()); }
    CPoint placeOf(int tag) { return EditorDriver::centreOf(*editor().findControl(tag)); }

    void switchPage()
    {
        // A bank without snapshots that still names a page; the editor turns to it when it next
        // idles.
        const std::string_view state = R"({"AB": [], "settings": {"currentPage": 2}})";
        EXPECT_TRUE(plug->setChunk(StateChunk(state.begin(), state.end()), false));
        editor().idle();
    }

    std::unique_ptr<Plug> plug;
    os::headless::HostWindow window;
};

// Runs four events inside each of five prompts, 20 cases in all, with a new plug-in for each.
TEST_F(Interruptions, EachPromptSurvivesAPageSwitchACloseAndTheEndOfThePlugIn)
{
    const std::function<void()> events[] = {[&] { switchPage(); }, [&] { editor().close(); },
                                            [&] { editor().open(window.handle()); }, [&] { plug.reset(); }};
    const std::function<void()> prompts[] = {
        [&] { window.click(placeOf(kGUIPresetMenu)); }, [&] { window.click(placeOf(kGUIProcessMode)); },
        [&] { window.click(placeOf(kGUISave)); }, [&] { window.click(placeOf(kGUILoad)); },
        [&] {
            window.click(placeOf(kGUISetup));
            const CPoint panel = EditorDriver::areaOf(*editor().findControl(kGUIPrefsChange)).topLeft();
            window.click(panel + CPoint{599, 20});
            window.click(panel + CPoint{181, 230});
        }};
    // Makes saving the default bank fail as well, so that its alert opens and can be interrupted.
    fs::remove(bankFolder.path());
    std::ofstream(bankFolder.path()) << "so that every save fails";

    for (const auto& event : events) {
        for (const auto& prompt : prompts) {
            int interruptions = 0;
            const auto interrupt = [&] {
                // Counts before it runs the event, so an event happens once even if a second
                // prompt follows or opens inside it.
                if (interruptions++ == 0)
                    event();
            };
            // The menu still answers with entry 1 after the event, so the choice may arrive when
            // its editor is closed or the plug-in is gone.
            window.onMenu = [&](const os::Menu&) { return interrupt(), 1; };
            window.onAlert = [&](const os::Alert&) { interrupt(); };
            window.onFileDialog = [&](const os::FileDialog& dialog) {
                // The load is interrupted later, in its alert.
                if (dialog.purpose == os::FileDialog::Purpose::Save)
                    interrupt();
                // The path leads through a file, so it can be neither written nor read, and both
                // kinds of dialog end in an alert.
                return bankFolder / "none.kvb";
            };

            plug = createPlug(nullptr, makeProductEditor);
            editor().open(window.handle());
            prompt();
            // Without this, a click that missed its control would pass as survived.
            EXPECT_GT(interruptions, 0);
            // Ends the plug-in if the event has not, while the window still exists to be asked for
            // leftover children.
            plug.reset();
            EXPECT_FALSE(window.hasChild());
        }
    }
}

} // namespace
} // namespace kelvanor::test
