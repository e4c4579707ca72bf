// What takes a scripted user: the host acts while the editor is in the middle of something.

#include "platform/os/headless/HostWindow.h"
#include "platform/os/headless/MessageLoop.h"
#include "support/ScratchFolder.h"
#include "system/Editing.h"
#include "system/Hosting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvanor::test {
namespace {

using namespace host;
using os::headless::HostWindow;

// The cast is unchecked and holds only where the window handle points to a headless HostWindow.
HostWindow& userOf(const PlainContainer& container)
{
    return *static_cast<HostWindow*>(container.window.handle());
}

TEST(GuiHeadless, DrawPaintsTheWholePixelsOfItsRectangleAndNothingOutsideTheWindow)
{
    const Library library;
    Instance instance(library);
    PlainContainer container;
    const auto gui = openEditor(instance, container);
    // What was repainted earlier is thrown away first, so the result holds only what this Draw
    // painted.
    const auto paintedFor = [&](const AAX_Rect& area) {
        userOf(container).takeRepainted();
        EXPECT_EQ(gui->Draw(&area), AAX_Result::kSuccess);
        return userOf(container).takeRepainted();
    };

    // Draw also paints what has changed since the last time, so pending changes are brought out
    // before the first measurement.
    gui->TimerWakeup();
    using Areas = std::vector<os::Rect>;
    // Each number loses its fraction before the edges are worked out: left 5 plus width 20 gives
    // 25, and top 10 plus height 30 gives 40. Adding first would have put the right edge at 26.
    EXPECT_EQ(paintedFor({.top = 10.7f, .left = 5.2f, .width = 20.9f, .height = 30.1f}),
              (Areas{{5, 10, 25, 40}}));
    // Sizes beyond the range of an integer are cut to the window, and a rectangle without real
    // numbers paints nothing.
    EXPECT_EQ(paintedFor({-5, -5, 1e30f, INFINITY}), Areas{os::Rect::of(kTallPage)});
    EXPECT_EQ(paintedFor({NAN, NAN, NAN, NAN}), Areas{});
    EXPECT_EQ(gui->Draw(nullptr), AAX_Result::kSuccess);

    gui->SetViewContainer(nullptr);
    EXPECT_EQ(paintedFor({0, 0, 100, 100}), Areas{});
}

// What the host does in the middle: takes the container away, gives another one, or takes it away
// and then removes the GUI object and the instance too.
enum class Ending { kClose, kMove, kRemoveInstance };

/// Each test has the user start something, and calls `interrupt` in the middle of it.
class Interrupted : public testing::TestWithParam<Ending> {
protected:
    void interrupt()
    {
        interrupted = true;
        gui->TimerWakeup();
        gui->SetViewContainer(GetParam() == Ending::kMove ? &other : nullptr);
        // Must come before the instance goes. It also empties the queue, so whatever TearDown
        // finds there was sent after the interruption.
        heard = takeGestures(*instance);
        if (GetParam() == Ending::kRemoveInstance) {
            gui.reset();
            instance.reset();
        }
    }

    void TearDown() override
    {
        // Fails a test whose user action never got as far as its callback, which would otherwise
        // pass without testing anything.
        EXPECT_TRUE(interrupted);
        EXPECT_FALSE(user.hasChild());
        EXPECT_EQ(userOf(other).hasChild(), GetParam() == Ending::kMove);
        EXPECT_TRUE(os::headless::isCursorVisible());
        if (instance) {
            EXPECT_EQ(takeGestures(*instance), Gestures{});
        }
        gui.reset();
        instance.reset();
        // Counted only once the GUI object and the instance are gone, since either may still hold
        // windows or timers.
        EXPECT_EQ(os::headless::census(), os::headless::Census{});
    }

    // Declared before the library, which reads its settings when it loads. A value written later
    // would not be seen.
    const RegistryValue hiddenCursor{"globals", R"({"Hide Mouse": 1})"};
    const ScratchFolder folder;
    const Library library;
    std::optional<Instance> instance{std::in_place, library};
    PlainContainer container;
    PlainContainer other;
    HostWindow& user = userOf(container);
    // Comes after the instance and the container that it is opened with.
    ACFReference<AAX_IEffectGUI> gui = openEditor(*instance, container);
    bool interrupted = false;
    Gestures heard;
};

TEST_P(Interrupted, ADragEndsItsGesture)
{
    const os::Point knob = centreOf("CEQKnob", "kBand3Gain");
    user.mouseDown(knob);
    user.mouseMove(knob - os::Point{0, 20});
    EXPECT_FALSE(os::headless::isCursorVisible());
    interrupt();
    // The button comes up after the editor has left this window. The gesture must have had its
    // release by then, as heard was filled before this.
    user.mouseUp(knob);
    EXPECT_EQ(heard, (Gestures{{"Band3 Gain", kWholeGesture}}));
}

TEST_P(Interrupted, TypedTextIsDropped)
{
    user.doubleClick(centreOf("CEQText", "kBand3Frequency"));
    ASSERT_TRUE(user.typeText("1000"));
    // Drops what the double click itself has sent, so heard holds only what the interruption
    // brings about.
    takeGestures(*instance);
    interrupt();
    // A touch or release may be there, but no value. A parameter without events gives an empty
    // string, which passes as well.
    EXPECT_EQ(heard["Band3 Frequency"].find("value"), std::string::npos);
}

TEST_P(Interrupted, AMenusChoiceIsDropped)
{
    // The interruption runs while the menu is open, and the menu then still answers with choice 4.
    // The editor gets that answer when its window, or even its instance, has gone.
    user.onMenu = [&](const os::Menu&) { return interrupt(), 4; };
    user.click(centreOf("SOptionMenu", "kGUIProcessMode"));
    EXPECT_EQ(heard, Gestures{});
}

TEST_P(Interrupted, AFileDialogSavesNothing)
{
    user.onFileDialog = [&](const os::FileDialog&) { return interrupt(), folder / "bank.kvb"; };
    user.click(centreOf("CKickButton2", "kGUISave"));
    // The dialog did return a path, so a file here would mean that the save went ahead after the
    // interruption.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_P(Interrupted, AnAlertIsTheLastWord)
{
    // Loading a file that does not exist is what brings up the alert.
    user.chooseInFileDialogs(folder / "missing.kvb");
    user.onAlert = [&](const os::Alert&) { interrupt(); };
    user.click(centreOf("CKickButton2", "kGUILoad"));
    EXPECT_EQ(user.alerts.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(ByTheHost, Interrupted,
                         testing::Values(Ending::kClose, Ending::kMove, Ending::kRemoveInstance));

} // namespace
} // namespace kelvanor::test
