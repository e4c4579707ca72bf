/*
 * Checks how the GUI object deals with its host: clicks offered to it, highlights, changes of
 * container, and life before and after an instance. Most positions come from the layout through
 * areaOf and tabOfPage, and edits are compared as the strings of takeGestures. Tests use either
 * the full EditorWindow, which records clicks, or a PlainContainer, which declines them. The last
 * test stands outside the fixture, because the fixture's own library would keep the module loaded.
 */
#include "support/os/MessageLoop.h"
#include "system/Editing.h"
#include "system/Hosting.h"
#include "system/Machine.h"

#include <gtest/gtest.h>

#include <limits>

namespace kelvanor::test {
namespace {

using namespace host;
using enum AAX_Result;

// The size of an empty picture, which editorSize gives while no editor is open in the container.
constexpr os::Size kNoEditor;

class GuiAdapter : public testing::Test {
protected:
    /// A quarter of the range, downwards and upwards by turns.
    void dragKnob(const system::Window& window)
    {
        // Turned before use, so the first drag goes 50 pixels down, from 0.5 to 0.25, and the next
        // one goes back up. The value thus stays clear of both ends, where a drag might change
        // nothing.
        step = -step;
        drag(window, knob.centre(), knob.centre() + step);
    }

    const os::Rect knob = areaOf("CEQKnob", "kBand3Gain");
    os::Point step{0, -50};
    const Library library;
    // Needs the library above it, and is itself needed by the id below, so the order of these
    // members matters.
    Instance instance{library};
    const std::string id = instance.parameter("Band3 Gain").id;
};

TEST_F(GuiAdapter, AClickThatTheHostTakesNeverReachesTheControl)
{
    struct Case {
        EditorWindow::ClickPolicy policy;
        std::uint32_t modifiersOffered;
        Gestures heard;
    };
    const Gestures edit{{"Band3 Gain", kWholeGesture}};
    // The last two cases must leave no events at all: taking only the release is enough to keep
    // the whole drag from the control. Without modifiers from the host, the click is offered with
    // 0 and the edit goes ahead.
    const Case cases[] = {
        {{.modifiers = kModifierAlt}, kModifierAlt, edit},
        {{.modifiers = std::nullopt}, 0, edit},
        {{.modifiers = kModifierControl, .takesMouseDown = true}, kModifierControl, {}},
        {{.takesMouseUp = true}, 0, {}},
    };

    EditorWindow editor(instance);
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        editor.clickPolicy = each.policy;
        // Otherwise the click of the case before could pass for this one.
        editor.lastClick.reset();
        dragKnob(editor.window());
        EXPECT_EQ(editor.lastClick, (EditorWindow::Click{id, each.modifiersOffered}));
        EXPECT_EQ(takeGestures(instance), each.heard);
    }
}

TEST_F(GuiAdapter, ADragIsOneGestureAlsoWhenTheHostEchoesLate)
{
    Instance late(library, {.echo = Echo::kDeferred});
    const EditorWindow editor(late);
    dragKnob(editor.window());
    // The drag takes the gain from 0.5 to 0.25 of a 36 dB range, which is 36 * (0.25 - 0.5) = -9
    // dB.
    EXPECT_NEAR(measureGain(late, 450), -9, 0.1);
    EXPECT_EQ(takeGestures(late), (Gestures{{"Band3 Gain", kWholeGesture}}));
}

TEST_F(GuiAdapter, APageTabIsNotOfferedAndTheHostHearsOfEachNewSize)
{
    EditorWindow editor(instance);
    EXPECT_EQ(editor.size(), kTallPage);
    // With this policy a click that is offered goes no further. The page still changes, which
    // shows that the tab was not offered, as does the empty lastClick below.
    editor.clickPolicy.takesMouseDown = true;
    drag(editor.window(), tabOfPage(2), tabOfPage(2));
    EXPECT_TRUE(runMessageLoopUntil([&] { return editor.size() == kKnobsPage; }));
    EXPECT_EQ(editor.window().picture().size, kKnobsPage);
    EXPECT_EQ(editor.lastClick, std::nullopt);

    // The page now comes from a state instead of a click, and the size must follow in the same
    // way.
    ASSERT_EQ(instance.setChunk(kBankChunk, bytesOf(R"({"presets": [], "settings": {"currentPage": 1}})")),
              kSuccess);
    EXPECT_TRUE(runMessageLoopUntil([&] { return editor.size() == kGraphPage; }));
}

TEST_F(GuiAdapter, HighlightsOutlineAParametersControlsInTheHostsColours)
{
    const EditorWindow editor(instance);
    const auto pixels = [&] {
        const AAX_Rect nothing; // What has changed is drawn with it.
        editor.gui().Draw(&nothing);
        return editor.window().picture().pixels;
    };
    // The knob's top left pixel, where the outline runs. Rows are as wide as the tall page, and
    // the mask drops the top byte so that only the colour is compared.
    const auto corner = [&] { return pixels().at(knob.top * kTallPage.width + knob.left) & 0xFFFFFF; };
    const std::uint32_t plain = corner();

    std::int32_t number = 0;
    // The host's colours 0 to 3 are red, blue, green and yellow in this order, as number counts
    // along with the list.
    for (const std::uint32_t colour : {0xFF0000, 0x0000FF, 0x00FF00, 0xFFFF00}) {
        EXPECT_EQ(editor.gui().SetControlHighlightInfo(id.c_str(), true, number++), kSuccess);
        EXPECT_EQ(corner(), colour);
    }

    using Limits = std::numeric_limits<std::int32_t>;
    // Numbers outside 0 to 3, negative ones and both limits included, must still give a visible
    // outline that can be taken away again.
    for (const std::int32_t wild : {4, -2, 1000, Limits::max(), Limits::min()}) {
        editor.gui().SetControlHighlightInfo(id.c_str(), true, wild);
        EXPECT_NE(corner(), plain) << wild;
        editor.gui().SetControlHighlightInfo(id.c_str(), false, wild);
        EXPECT_EQ(corner(), plain) << wild;
    }

    const auto before = pixels();
    // Names without a control in the editor, and null, are accepted and change no pixel.
    for (const char* stranger : {"MasterBypassID", "nobody", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(editor.gui().SetControlHighlightInfo(stranger, true, 0), kSuccess);
    EXPECT_TRUE(pixels() == before);
}

TEST_F(GuiAdapter, TheEditorMovesToEachNewContainerThatIsAWindow)
{
    PlainContainer first;
    PlainContainer second;
    PlainContainer foreign(AAX_ViewType::kNone);
    const auto gui = openEditor(instance, first);
    EXPECT_EQ(first.editorSize(), kTallPage);

    // No null container comes in between: the one call must close the editor in the first window
    // and open it in the second.
    EXPECT_EQ(gui->SetViewContainer(&second), kSuccess);
    EXPECT_EQ(first.editorSize(), kNoEditor);
    dragKnob(second.window);
    EXPECT_EQ(takeGestures(instance), (Gestures{{"Band3 Gain", kWholeGesture}}));

    // A container that is not a native window is accepted, but the editor leaves the old window
    // and opens nowhere.
    EXPECT_EQ(gui->SetViewContainer(&foreign), kSuccess);
    EXPECT_EQ(second.editorSize(), kNoEditor);
    EXPECT_EQ(foreign.editorSize(), kNoEditor);
}

TEST_F(GuiAdapter, AnOldGuiObjectLeavesItsSuccessorsWindowAlone)
{
    PlainContainer container;
    auto old = openEditor(instance, container);
    // The instance's editor moves to the new GUI object here, while the old object still lives and
    // still knows its container.
    EditorWindow editor(instance);
    EXPECT_EQ(container.editorSize(), kNoEditor);

    // Released only after the takeover, since the old object's clean-up could otherwise close a
    // window that is no longer its own.
    old.reset();
    ASSERT_EQ(editor.window().picture().size, kTallPage);
    dragKnob(editor.window());
    EXPECT_EQ(editor.lastClick, (EditorWindow::Click{id, 0}));
}

TEST_F(GuiAdapter, WithoutAnInstanceItHasNoEditorAndEveryCallIsHarmless)
{
    PlainContainer container;
    // Used for an object whose Initialize failed and for one whose instance has gone. Both must
    // accept a container and still put nothing in it.
    const auto expectInert = [&](AAX_IEffectGUI& gui) {
        const AAX_Rect area{0, 0, 100, 100};
        AAX_Point size;
        EXPECT_EQ(gui.SetViewContainer(&container), kSuccess);
        EXPECT_EQ(gui.GetViewSize(size), kNotServed);
        EXPECT_EQ(gui.Draw(&area), kSuccess);
        EXPECT_EQ(gui.TimerWakeup(), kSuccess);
        EXPECT_EQ(gui.SetControlHighlightInfo(id.c_str(), true, 0), kSuccess);
        EXPECT_EQ(container.editorSize(), kNoEditor);
    };

    auto gui = library.create<AAX_IEffectGUI>(AAX_Procedure::kCreateGUI);
    EXPECT_EQ(gui->Initialize(nullptr), kNullController);
    expectInert(*gui);
    {
        Instance passing(library);
        gui = openEditor(passing, container);
        // Comes before the end of the block, so the object lets go of the instance before that is
        // destroyed.
        EXPECT_EQ(gui->Uninitialize(), kSuccess);
    }
    expectInert(*gui);
}

TEST(GuiAdapterLifetime, TwoEditorsOpenedTwoHundredTimesLeaveNothingBehind)
{
    constexpr int kRounds = 200;
    constexpr int kRoundsOnAPage = 5;
    {
        const Library library;
        std::array instances{Instance(library), Instance(library, {AAX_Stem::kMono})};
        std::array<PlainContainer, 2> containers;
        const auto openAndClose = [&](int round) {
            std::array guis{openEditor(instances[0], containers[0]), openEditor(instances[1], containers[1])};
            // The two take turns at closing first, so the other one has to go on working without
            // it.
            const int first = round % 2;
            if (round % kRoundsOnAPage == 0) {
                // Rounds 0, 5, 10, 15, 20 and 25 open pages 0, 1, 2, 0, 1 and 2. As 5 is odd, they
                // also alternate between the instances, so the first gets pages 0, 2, 1 and the
                // second 1, 0, 2.
                const os::Point tab = tabOfPage(round / kRoundsOnAPage % 3);
                drag(containers[first].window, tab, tab);
                guis[first]->TimerWakeup();
                EXPECT_NE(containers[first].editorSize(), kNoEditor);
            }
            guis[first].reset();
            guis[1 - first]->TimerWakeup();
        };

        for (int page = 0; page < 6; ++page) // Each sees every page, and the caches fill.
            openAndClose(page * kRoundsOnAPage);
        // Taken after the warm-up rounds, so what is loaded or cached once does not count as
        // growth.
        const Holdings before = holdings();
        for (int round = 0; round < kRounds; ++round)
            openAndClose(round);
        const Holdings after = holdings();

        constexpr int kSmallestBlock = 16;
        // The limit is 200 * 16 = 3200 bytes, so one lost block of 16 bytes per round is already
        // too much.
        EXPECT_LT(after.heapBytes - before.heapBytes, kRounds * kSmallestBlock);
        EXPECT_EQ(after.systemObjects, before.systemObjects);
    }
    // Outside the block, because the library is the last thing destroyed at its end.
    EXPECT_FALSE(system::isModuleLoaded(Library::defaultFile()));
}

} // namespace
} // namespace kelvanor::test
