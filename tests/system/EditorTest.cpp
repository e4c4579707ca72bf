/*
 * Drives the editor as a host does, through EditorWindow, and judges it by the events, sizes and
 * pixels that come back. Knobs are found by clicking, not from the layout file. Each test gets its
 * own library, instance and editor from the fixture, with an instance that echoes changes late. A
 * new state or highlight needs a run of the message loop before the window is looked at.
 */
#include "host/EditorWindow.h"
#include "system/Hosting.h"
#include "system/Machine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvanor::test {
namespace {

using namespace host;
using enum AAX_Result;
using enum Event::Kind;

constexpr os::Size kTallPage{760, 630};

void letEditorRefresh()
{
    system::runMessageLoop(std::chrono::milliseconds(100));
}

/// Finds a band's knob as a host could: by taking every click until one is offered for that parameter.
os::Point findKnob(EditorWindow& editor, const Parameter& parameter)
{
    constexpr os::Rect kKnobArea{44, 380, 656, 590};
    constexpr int kStep = 17;
    // While the host takes the press, a click is recorded in lastClick but edits nothing. The grid
    // covers x from 44 to 639 and y from 380 to 584, so at most 36 by 13 clicks. The policy goes
    // back to its default only when the knob is found.
    editor.clickPolicy.takesMouseDown = true;
    for (os::Point point{0, kKnobArea.top}; point.y < kKnobArea.bottom; point.y += kStep) {
        for (point.x = kKnobArea.left; point.x < kKnobArea.right; point.x += kStep) {
            drag(editor.window(), point, point);
            if (editor.lastClick && editor.lastClick->id == parameter.id) {
                editor.clickPolicy = {};
                return point;
            }
        }
    }
    throw Failure("no knob for " + parameter.name);
}

class Editor : public testing::Test {
protected:
    // Members are destroyed in reverse, so the editor closes before its instance goes, and the
    // instance goes before the library.
    Library library;
    Instance instance{library, {.echo = Echo::kDeferred}};
    std::optional<EditorWindow> editor{std::in_place, instance};
};

TEST_F(Editor, ADragIsOneGestureUnlessTheHostTakesTheClick)
{
    const Parameter& gain = instance.parameter("Band4 Gain");
    const os::Point knob = findKnob(*editor, gain);
    const os::Point above{knob.x, knob.y - 50};

    editor->clickPolicy = {.modifiers = kModifierAlt, .takesMouseUp = true};
    drag(editor->window(), knob, above);
    EXPECT_EQ(editor->lastClick, (EditorWindow::Click{gain.id, kModifierAlt}));
    // Nothing has taken events before this in the test, so the search's clicks are held to the
    // same rule.
    EXPECT_EQ(instance.takeEvents(), std::vector<Event>());

    editor->clickPolicy = {};
    drag(editor->window(), knob, above);
    const std::vector<Event> events = instance.takeEvents();
    // The first, the last and the last but one are used below, so a shorter list must stop the
    // test here.
    ASSERT_GE(events.size(), 3u);
    for (const Event& event : events) {
        EXPECT_EQ(event.parameter, gain.name);
        // Told apart by address, which works because the loop runs over references into the list.
        EXPECT_EQ(event.kind, &event == &events.front()  ? kTouch
                              : &event == &events.back() ? kRelease
                                                         : kValue);
    }
    // The release is last, so the final value of the drag stands just before it.
    const double reached = events[events.size() - 2].value;
    EXPECT_GT(reached, 0.6);
    // The middle of the range is 0 dB and the whole range spans 36 dB: a drag that reaches 0.75
    // must measure 9 dB.
    EXPECT_NEAR(measureGain(instance, 2000), 36 * (reached - 0.5), 0.1);
    EXPECT_EQ(instance.value(gain.name), reached);
}

TEST_F(Editor, TheWindowFollowsAPageThatAStateBrings)
{
    EXPECT_EQ(editor->size(), kTallPage);
    ASSERT_EQ(instance.setChunk(kBankChunk, bytesOf(R"({"presets": [], "settings": {"currentPage": 2}})")),
              kSuccess);
    letEditorRefresh();
    EXPECT_EQ(editor->size(), (os::Size{760, 329}));
    EXPECT_EQ(editor->window().picture().size, editor->size());
}

TEST_F(Editor, TheHostsHighlightComesAndGoes)
{
    const char* id = instance.parameter("Band4 Gain").id.c_str();
    const auto pictureWith = [&](const char* parameter, bool highlighted, int colour) {
        editor->gui().SetControlHighlightInfo(parameter, highlighted, colour);
        letEditorRefresh();
        return editor->window().picture().pixels;
    };
    const auto plain = pictureWith(id, false, 0);
    const auto red = pictureWith(id, true, 0);
    EXPECT_FALSE(red == plain);
    // A colour number far beyond the host's few must still give an outline, and not the one of
    // colour 0.
    EXPECT_FALSE(pictureWith(id, true, std::numeric_limits<int>::max() - 1) == red);
    EXPECT_TRUE(pictureWith(id, false, 0) == plain);
    // The highlight is already off, so an unknown parameter must leave the picture as it was at
    // the start.
    EXPECT_TRUE(pictureWith("none", true, 0) == plain);
}

TEST_F(Editor, ASecondWindowTakesItOverAndOutlastsTheFirst)
{
    const EditorWindow second(instance);
    EXPECT_TRUE(editor->window().picture().pixels.empty());
    // The first window goes after it has lost the editor, and its end must not close the editor in
    // the second.
    editor.reset();
    EXPECT_EQ(second.window().picture().size, kTallPage);
}

TEST_F(Editor, CallsOutOfOrderDoNoHarm)
{
    AAX_IEffectGUI& gui = editor->gui();
    // Run in three states: with the editor open, with its container taken away, and after a failed
    // Initialize.
    const auto callEverything = [&] {
        for (const AAX_Rect area :
             {AAX_Rect{10.7f, 5.2f, 20.9f, 30.1f}, AAX_Rect{NAN, 1e30f, 1e30f, -INFINITY}})
            EXPECT_EQ(gui.Draw(&area), kSuccess);
        EXPECT_EQ(gui.Draw(nullptr), kSuccess);
        EXPECT_EQ(gui.TimerWakeup(), kSuccess);
        EXPECT_EQ(gui.SetControlHighlightInfo("!dl ", true, -7), kSuccess);
    };
    callEverything();

    gui.SetViewContainer(nullptr);
    EXPECT_TRUE(editor->window().picture().pixels.empty());
    callEverything();

    gui.Uninitialize();
    // The refused controller leaves the object without an instance, so the container given next
    // gets no editor and there is no size to report.
    EXPECT_EQ(gui.Initialize(nullptr), kNullController);
    gui.SetViewContainer(&*editor);
    callEverything();
    AAX_Point size;
    EXPECT_EQ(gui.GetViewSize(size), kNotServed);
    EXPECT_TRUE(editor->window().picture().pixels.empty());
}

} // namespace
} // namespace kelvanor::test
