// The Windows library in the host's own window, worked with real pointer and key events.

#include "host/commands/PictureFile.h"
#include "platform/os/Files.h"
#include "support/ScratchFolder.h"
#include "support/os/WineDesktop.h"
#include "system/Editing.h"
#include "system/Hosting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>

namespace kelvanor::test {
namespace {

using namespace host;

const std::string kSaveTitle = "Choose destination filename";
const std::string kLoadTitle = "Select preset file";

// Opens the plug-in's editor in a real window for each test. A test acts on it through `desktop`
// and reads the outcome from the instance, the gestures or the screen. It may call `quit` and then
// `start` to play a restart of the host; `start` expects that nothing is open, and the destructor
// calls `quit` once more.
class Desktop : public testing::Test {
protected:
    Desktop() { start(); }
    ~Desktop() override { quit(); }

    void start()
    {
        // Each of the three is made from the one before it, so `quit` takes them down in the
        // reverse order.
        desktop.run([&] {
            library.emplace();
            instance.emplace(*library);
            open();
        });
    }

    /// On the window's thread. The editor's corner goes where the desktop counts from.
    void open()
    {
        editor.emplace(*instance);
        RECT frame{};
        GetWindowRect(window(), &frame);
        // Shifts the frame by as much as the editor is off. With the frame at (50, 60) and the
        // editor at (58, 90), the frame goes to (192, 70) and the editor lands on (200, 100).
        const os::Point corner =
            os::Point{frame.left, frame.top} + WineDesktop::kOrigin - editor->window().origin();
        SetWindowPos(window(), HWND_TOP, corner.x, corner.y, 0, 0, SWP_NOSIZE);
    }

    /// The library must not go while a menu or a dialog still has its code on the stack.
    void quit()
    {
        desktop.run([&] { editor.reset(); });
        // Waits on the test's own thread, between two calls of `run`. Within one it would hold up
        // the very thread whose loops have to return.
        desktop.waitOutPrompts();
        desktop.run([&] {
            instance.reset();
            library.reset();
        });
        // Fails if anything still keeps the library loaded, in which case a restart would not
        // begin afresh. Resetting an empty optional does nothing, so `quit` also works after a
        // test has removed the editor and the instance itself.
        EXPECT_FALSE(system::isModuleLoaded(Library::defaultFile()));
    }

    // Only while the editor is open, and on the window's thread.
    HWND window() const { return static_cast<HWND>(editor->window().handle()); }

    double value(const std::string& name)
    {
        return desktop.run([&] { return instance->value(name); });
    }

    /// In the parameter's unit.
    double shown(const std::string& name)
    {
        // `stod` reads the number at the front and ignores the unit after it: "5.50 dB" gives 5.5.
        return std::stod(desktop.run([&] { return instance->text(name, instance->value(name)); }));
    }

    // Takes the gestures away, so that the next call tells only of what came since. Some tests
    // call it just for that.
    Gestures heard()
    {
        return desktop.run([&] { return takeGestures(*instance); });
    }

    /// Whether the screen comes to show all that the editor has drawn, in a window that just holds it.
    bool screenShows(os::Size page)
    {
        // Asked again and again, because the window may take its new size and paint itself after
        // the input has been dealt with.
        return desktop.waitUntil([&] {
            RECT room{};
            GetClientRect(window(), &room);
            if (os::Size{room.right, room.bottom} != page)
                return false;
            // The screen's pixels have zero in the top byte, so the picture's top byte is masked
            // out before they are compared.
            return std::ranges::equal(WineDesktop::screenPixels(os::Rect::of(page)),
                                      editor->window().picture().pixels, {}, {},
                                      [](std::uint32_t pixel) { return pixel & 0xFFFFFF; });
        });
    }

    const RegistryValue settings{"globals", "{}"};
    const ScratchFolder folder;
    const os::Point gainKnob = centreOf("CEQKnob", "kBand3Gain");
    const os::Point frequencyText = centreOf("CEQText", "kBand3Frequency");
    const os::Point gainText = centreOf("CEQText", "kBand3Gain");
    const os::Point modeMenu = centreOf("SOptionMenu", "kGUIProcessMode");
    const os::Point saveButton = centreOf("CKickButton2", "kGUISave");
    const os::Point loadButton = centreOf("CKickButton2", "kGUILoad");
    const os::Point undoButton = centreOf("CKickButton2", "kGUIUndo");

    // Starts at a size that no page has, so a window that fits the page later did not just stay as
    // it was.
    WineDesktop desktop{{1, 1}};
    // These three belong to the window's thread. `quit` has emptied them before the members are
    // destroyed, so none of them ends on the test's thread.
    std::optional<Library> library;
    std::optional<Instance> instance;
    std::optional<EditorWindow> editor;
};

TEST_F(Desktop, TheWheelADragAndTypingEachReachTheHostAsOneGesture)
{
    // Before any click, so the editor lacks the focus and only the hook can bring the wheel.
    desktop.wheel(gainKnob, 1);
    EXPECT_EQ(heard(), (Gestures{{"Band3 Gain", kWholeGesture}}));
    // One notch is 0.04 of the range by default, up from the middle at 0.5.
    EXPECT_NEAR(value("Band3 Gain"), 0.54, 1e-4);

    desktop.drag(gainKnob, gainKnob + os::Point{0, 50});
    EXPECT_EQ(heard(), (Gestures{{"Band3 Gain", kWholeGesture}}));
    // Fifty pixels down take off 0.25, or 0.005 a pixel: 0.54 - 0.25 is 0.29.
    EXPECT_NEAR(value("Band3 Gain"), 0.29, 1e-4);

    // The first half of the double click is a drag that goes nowhere.
    desktop.doubleClick(frequencyText);
    desktop.enterText("1k5");
    // The touch and release come from the double click's first half, and the whole gesture from
    // the typed value. "1k5" is read as 1500 Hz.
    EXPECT_EQ(heard(), (Gestures{{"Band3 Frequency", "touch release " + kWholeGesture}}));
    EXPECT_NEAR(shown("Band3 Frequency"), 1500, 0.1);
    EXPECT_TRUE(screenShows(kTallPage));
}

TEST_F(Desktop, ReturnOnAFrequencyAsItIsShownChangesNothing)
{
    // 469.04 Hz, shown rounded.
    desktop.run([&] { instance->set("Band3 Frequency", 0.5); });
    desktop.doubleClick(frequencyText);
    desktop.enterText("");
    // Compared exactly, since reading the rounded text back in would move the value by a little.
    EXPECT_EQ(value("Band3 Frequency"), 0.5);
    // The click may touch and release the parameter but not set it. With no gesture at all, `[]`
    // gives an empty text, which passes too.
    EXPECT_EQ(heard()["Band3 Frequency"].find("value"), std::string::npos);
    EXPECT_TRUE(screenShows(kTallPage));
}

TEST_F(Desktop, UndoAfterALoadLeavesTheLoadedBankAsItIs)
{
    const auto file = folder / "cut.kvb";
    desktop.run([&] { instance->set("Band3 Gain", 0.25); });
    desktop.click(saveButton);
    desktop.chooseInFileDialog(kSaveTitle, file);
    // The dialog closes before the bank is written, so the file has to be waited for.
    ASSERT_TRUE(desktop.waitUntil([&] { return std::filesystem::exists(file); }));

    desktop.run([&] { instance->set("Band3 Gain", 0.5); });
    desktop.doubleClick(gainText);
    // Typing makes a step that undo could take back: 5.5 dB, or about 0.653 of the range. After
    // the load, undo must bring back neither that value nor the 0.5 before it.
    desktop.enterText("5.5");
    ASSERT_NEAR(shown("Band3 Gain"), 5.5, 1e-3);
    desktop.click(loadButton);
    desktop.chooseInFileDialog(kLoadTitle, file);
    ASSERT_TRUE(desktop.waitUntil([&] { return instance->value("Band3 Gain") == 0.25; }));
    // Drops what has been heard so far, so that the check below sees only what undo does.
    heard();
    desktop.click(undoButton);
    EXPECT_EQ(value("Band3 Gain"), 0.25);
    EXPECT_EQ(heard(), Gestures{});
    EXPECT_TRUE(screenShows(kTallPage));
}

/// Leaves a picture of the graph for each place beside the test's program.
TEST_F(Desktop, ThePassFiltersLeaveEveryDecibelLabelInSight)
{
    const os::Rect graph = areaOf("EQGraph", "kGUIEQGraph");
    // At 48 kHz the graph spans 20 Hz to 24 kHz.
    const auto xOf = [&](double hertz) {
        // The scale is logarithmic: 20 Hz is at the left edge, 24 kHz at the right, and about 693
        // Hz, the square root of their product, in the middle.
        return static_cast<int>(std::log(hertz / 20) / std::log(24000.0 / 20) * graph.width());
    };
    const auto rowOf = [&](double decibels) {
        // Zero decibels is halfway down and 18 dB at either edge, so -6 dB is two thirds of the
        // way down.
        return static_cast<int>((0.5 - decibels / 36) * graph.height());
    };
    struct Place {
        const char* name;
        double hpf, lpf; ///< In hertz, each from 5 Hz on its own scale.
    };
    desktop.click(centreOf("CMovieButton3", "kGUIAnalyser"));
    for (const auto& [name, hpf, lpf] :
         {Place{"defaults", 5, 22050}, {"edges", 20, 24000}, {"inside", 25, 20000}}) {
        desktop.run([&] {
            // Turns hertz into the parameter's range from 0 to 1, so 5 Hz gives 0. The low-pass
            // ends at 22050 Hz, and the `min` keeps the 24000 of "edges" from going past 1.
            instance->set("HPF Frequency", std::log(hpf / 5) / std::log(22000.0 / 5));
            instance->set("LPF Frequency", std::log(std::min(lpf, 22050.0) / 5) / std::log(22050.0 / 5));
        });
        // Each handle in turn is selected, and grows; an 18 dB slope is 6 dB down at its corner.
        for (const double hertz : {std::max(hpf, 20.0), std::min(lpf, 23999.0)}) {
            desktop.moveTo(graph.topLeft() +
                           os::Point{std::clamp(xOf(hertz), 0, graph.width() - 1), rowOf(-6)});
            ASSERT_TRUE(screenShows(kTallPage)) << name;
            // The high-pass corners lie below 1000 Hz and the low-pass ones above, which is enough
            // to name the file, such as "desktop-labels-inside-hpf.png".
            host::writePng(std::string("desktop-labels-") + name + (hertz < 1000 ? "-hpf" : "-lpf") + ".png",
                           {{graph.width(), graph.height()}, desktop.pixels(graph)});
        }
    }
}

TEST_F(Desktop, AGraphHandleFollowsThePointer)
{
    // The graph spans 20 Hz to Nyquist and 18 dB each way, and the band starts flat at 450 Hz.
    const os::Rect graph = areaOf("EQGraph", "kGUIEQGraph");
    const auto pointAt = [&](double hertz, double decibels) {
        const double across = std::log(hertz / 20) / std::log(24000.0 / 20);
        return graph.topLeft() + os::Point{static_cast<int>(across * graph.width()),
                                           static_cast<int>((0.5 - decibels / 36) * graph.height())};
    };
    desktop.drag(pointAt(450, 0), pointAt(900, 9));
    EXPECT_EQ(heard(), (Gestures{{"Band3 Frequency", kWholeGesture}, {"Band3 Gain", kWholeGesture}}));
    // The pointer moves by whole pixels, and each stands for a ratio of frequencies. On a graph
    // 700 pixels wide that would be about 1 %, or 9 Hz here.
    EXPECT_NEAR(shown("Band3 Frequency"), 900, 20);
    // Measured on the sound, so the drag has to reach the processing and not just the parameter.
    EXPECT_NEAR(desktop.run([&] { return measureGain(*instance, 900); }), 9, 0.3);
    EXPECT_TRUE(screenShows(kTallPage));
}

TEST_F(Desktop, ARightClickIsOfferedToTheHostAsSuch)
{
    // The host claims the click and adds Shift to it. The plug-in must report both Shift and the
    // secondary button, and then leave the parameter alone.
    desktop.run([&] { editor->clickPolicy = {.modifiers = kModifierShift, .takesMouseDown = true}; });
    desktop.click(gainKnob, os::kRightButton);
    desktop.run([&] {
        EXPECT_EQ(editor->lastClick, (EditorWindow::Click{instance->parameter("Band3 Gain").id,
                                                          kModifierShift | kModifierSecondaryButton}));
    });
    EXPECT_EQ(heard(), Gestures{});
}

TEST_F(Desktop, ARightClickOnTheProgramLetsItsNameBeTypedAtOnce)
{
    const os::Rect programMenu = areaOf("CPresetMenu", "kGUIPresetMenu");
    desktop.click(programMenu.centre(), os::kRightButton);
    // The ampersand shows whether the name is escaped for the menu, where a single one would only
    // mark the next character and be missing from the title read back.
    desktop.enterText("Bass & air");
    desktop.click(programMenu.centre());
    EXPECT_EQ(desktop.menuItems().front().title, "001 - Bass & air");
}

TEST_F(Desktop, AModeChosenInTheMenuBringsItsLatency)
{
    desktop.click(modeMenu);
    desktop.chooseInMenu("Linear Phase");
    EXPECT_EQ(heard(), (Gestures{{"Mode", kWholeGesture}}));
    // The new latency may arrive after the parameter has changed, so it is waited for.
    EXPECT_TRUE(desktop.waitUntil([&] { return instance->latency() == 4096; }));
    EXPECT_TRUE(screenShows(kTallPage));
}

TEST_F(Desktop, TheWindowFollowsThePage)
{
    // The editor opens on page 0, so with this order every click changes the page, and the last
    // one goes back to the first.
    for (const auto& [page, size] : {std::pair(2, kKnobsPage), {1, kGraphPage}, {0, kTallPage}}) {
        desktop.click(tabOfPage(page));
        EXPECT_TRUE(screenShows(size)) << page;
    }
}

TEST_F(Desktop, ASettingIsStillThereAfterARestart)
{
    // The first row is the wheel's sensitivity, and its second box "Med": a hundredth of the range a notch.
    const os::Point box = areaOf("SetupWindow", "kGUIPrefsChange").topLeft() + os::Point{250, 54};
    desktop.click(centreOf("CKickButton2", "kGUISetup"));
    ASSERT_TRUE(screenShows(kTallPage));
    desktop.click(box);

    // Unloads the library, so that the setting can only come from where it was stored.
    quit();
    start();
    desktop.wheel(gainKnob, 1);
    // A hundredth above the middle, where the default would have given 0.54.
    EXPECT_NEAR(value("Band3 Gain"), 0.51, 1e-4);
}

TEST_F(Desktop, ABankWithAForeignNameComesBackThroughTheDialogs)
{
    const auto file = folder / os::pathFromUtf8("Größe 音色.kvb");
    desktop.run([&] { instance->set("Band3 Gain", 0.75); });
    desktop.click(saveButton);
    desktop.chooseInFileDialog(kSaveTitle, file);
    ASSERT_TRUE(desktop.waitUntil([&] { return std::filesystem::exists(file); }));

    quit();
    start();
    // Makes sure that the restart has lost the gain, so that 0.75 can only come from the file.
    ASSERT_EQ(value("Band3 Gain"), 0.5);
    desktop.click(loadButton);
    desktop.chooseInFileDialog(kLoadTitle, file);
    EXPECT_TRUE(desktop.waitUntil([&] { return instance->value("Band3 Gain") == 0.75; }));
    EXPECT_TRUE(screenShows(kTallPage));
}

TEST_F(Desktop, TheHostMayRemoveTheInstanceInTheMiddleOfAnything)
{
    const auto noBank = folder / "no bank.kvb";
    ASSERT_TRUE(os::writeFile(noBank, bytesOf("no bank")));
    // Each one stops halfway and returns with something still open: a button held down, a text
    // field, a menu's loop or a dialog's.
    const std::pair<const char*, std::function<void()>> beginnings[] = {
        {"a drag", [&] { desktop.moveTo(gainKnob), desktop.press(), desktop.moveTo(frequencyText); }},
        {"typing", [&] { desktop.doubleClick(frequencyText), desktop.type("1"); }},
        {"a menu", [&] { desktop.click(modeMenu), desktop.menuItems(); }},
        {"a dialog", [&] { desktop.click(saveButton), desktop.waitForDialog(kSaveTitle); }},
        {"an alert",
         [&] {
             desktop.click(loadButton);
             desktop.chooseInFileDialog(kLoadTitle, noBank);
             desktop.waitForDialog("Kelvanor");
         }},
    };

    for (const auto& [what, begin] : beginnings) {
        SCOPED_TRACE(what);
        begin();
        // The editor goes first, and by then each parameter that was touched must have been
        // released, or the host would take it as still held. Only then does the instance go.
        desktop.run([&] {
            editor.reset();
            for (const auto& [parameter, words] : takeGestures(*instance))
                EXPECT_TRUE(words.ends_with("release")) << parameter << ": " << words;
            instance.reset();
        });
        // Lets go of the button that the drag left down, after the editor it was pressed in has
        // gone.
        desktop.release();
        quit();
        // The mouse capture is per thread, so the window's thread is asked. A window that still
        // had it would keep the pointer's events from the next round.
        EXPECT_EQ(desktop.run(GetCapture), nullptr);
        // Gives the next round, and the destructor after the last one, a complete set to work
        // with.
        start();
    }
}

} // namespace
} // namespace kelvanor::test
