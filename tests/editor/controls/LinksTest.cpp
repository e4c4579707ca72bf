// Parameters that are linked, and so move together.
#include "editor/controls/ControlsTest.h"
#include "editor/controls/EQGraph.h"

namespace kelvanor::test {
namespace {

constexpr std::uint32_t kGreen = 0x00ff00;
constexpr std::uint32_t kRed = 0xff0000;

TEST_F(Controls, LinkedMembersMoveTogetherAndReachTheHostAndUndo)
{
    link(kBand1Gain);
    link(kBand2Gain);
    link(kBand3Gain, kShift);
    // Twenty pixels are worth 0.1. The plain members go from 0.5 to 0.6, and the one linked with
    // Shift goes the other way, to 0.4.
    dragBy(knob(kBand1Gain), {0, -20});
    EXPECT_NEAR(value(kBand2Gain), 0.6, 1e-6);
    EXPECT_NEAR(value(kBand3Gain), 0.4, 1e-6);
    for (const int member : {kBand1Gain, kBand2Gain, kBand3Gain})
        EXPECT_EQ(gesturesOn(member), "(v)");

    // A value set from outside moves no other member. It leaves band 2 so close to its end that
    // the next step of 0.1 is cut off at 1, while band 1 takes the step in full.
    plug.setParameter(kBand2Gain, 0.95f);
    dragBy(knob(kBand3Gain), {0, 20});
    EXPECT_NEAR(value(kBand1Gain), 0.7, 1e-6);
    EXPECT_EQ(value(kBand2Gain), 1);

    for (int step = 0; step < 6; ++step)
        click(find(kGUIUndo));
    EXPECT_EQ(liveValues(plug), normalizedValues(kParamDefaults));
}

TEST_F(Controls, LinksAreOutlinedOnEveryPageUntilTheyAreUndone)
{
    const std::uint32_t plain = outlineOf(kBand4Gain);
    const auto& graph = find<EQGraph>(kGUIEQGraph);
    const CPoint handle{static_cast<int>(graph.getAxes().xOf(2000)), graph.getHeight() / 2};
    // The modifiers on a handle link the band's gain as they would on its knob. The pointer then
    // moves away, so that the outline is read without it.
    click(areaOf(graph).topLeft() + handle, kLButton | kControl | kAlt);
    mouseMove({5, 5});
    EXPECT_EQ(outlineOf(kBand4Gain), kGreen);

    link(kBand4Gain, kShift);
    showPage(2);
    EXPECT_EQ(outlineOf(kBand4Gain), kRed);

    // The same click as before now removes the link: with Shift, a green link first turns red, and
    // a red one goes.
    link(kBand4Gain, kShift);
    showPage(0);
    EXPECT_EQ(outlineOf(kBand4Gain), plain);
    EXPECT_EQ(gesturesOn(kBand4Gain), "");

    click(find(kBand4Bypass), kLButton | kControl | kAlt);
    EXPECT_EQ(pixelAt(areaOf(find(kBand4Bypass)).topLeft()), kGreen);
}

TEST_F(Controls, ALinkedSliderIsOutlinedAsAKnobIs)
{
    for (const int tag : {kScale, kFShift}) {
        const CRect slider = areaOf(find<CEQSlider>(tag));
        const auto plain = pictureOf(slider);
        for (const auto& [shift, outline] : {std::pair{Buttons{0}, kGreen}, {kShift, kRed}}) {
            click(handleOf(tag), kLButton | kControl | kAlt | shift);
            mouseMove({5, 5});
            EXPECT_EQ(pixelAt(slider.topLeft()), outline) << tag;
            EXPECT_EQ(pixelAt(slider.bottomRight() - CPoint{2, 2}), outline) << tag;
        }
        click(handleOf(tag), kLButton | kControl | kAlt | kShift);
        mouseMove({5, 5});
        EXPECT_EQ(pictureOf(slider), plain) << tag;
    }
    EXPECT_EQ(calls, std::vector<HostCall>()) << "a link moves nothing";
}

TEST_F(Controls, ALinksOutlineComesBackWhenTheHostTakesItsOwnAway)
{
    link(kBand4Gain);
    editor.setControlHighlight(kBand4Gain, true, kHighlightRed);
    EXPECT_EQ(outlineOf(kBand4Gain), kRed);
    editor.setControlHighlight(kBand4Gain, false, kHighlightRed);
    EXPECT_EQ(outlineOf(kBand4Gain), kGreen);
}

TEST_F(Controls, AutoListenStaysOnTheDraggedBandOfALinkedPair)
{
    click(find(kAutoListenMode));
    link(kBand2Frequency);
    link(kBand5Frequency);
    mouseDown(centreOf(knob(kBand2Frequency)));
    mouseMove(centreOf(knob(kBand2Frequency)) + CPoint{9, 0});
    EXPECT_EQ(plug.getBand(2, 0)->getType(), kEQBandPass);

    // Closing in mid-drag has to do what a release would: give band 2 its bell back and end the
    // gesture on the linked member too.
    editor.close();
    EXPECT_EQ(plug.getBand(2, 0)->getType(), kEQBell);
    EXPECT_EQ(gesturesOn(kBand5Frequency), "(v)");
}

TEST_F(Controls, AStateLoadedInMidDragGivesLinkedMembersTheirNewDistance)
{
    plug.setParameter(kBand2Gain, 0.1f);
    const StateChunk state = save();
    plug.setParameter(kBand2Gain, 0.5f);
    link(kBand1Gain);
    link(kBand2Gain);

    const CPoint start = centreOf(knob(kBand1Gain));
    mouseDown(start);
    mouseMove(start + CPoint{20, 0});
    // The state holds 0.5 and 0.1, where the drag had brought both members to 0.6. The release is
    // 40 pixels from the start, or 0.2, and counts from the loaded values: 0.7 and 0.3. With the
    // old distance of zero, band 2 would jump to 0.7.
    ASSERT_TRUE(plug.setChunk(state, false));
    mouseUp(start + CPoint{40, 0});
    EXPECT_NEAR(value(kBand1Gain), 0.7, 1e-5);
    EXPECT_NEAR(value(kBand2Gain), 0.3, 1e-5);
    EXPECT_TRUE(gesturesAreWhole());
}

TEST_F(ControlsWithLateEcho, AStaleEchoLosesNoStepOfADragOrOfItsLinks)
{
    link(kBand1Gain);
    link(kBand2Gain);
    const CPoint start = centreOf(text(kBand1Gain));
    mouseDown(start);
    for (int step = 1; step <= 4; ++step) {
        mouseMove(start - CPoint{0, 20 * step});
        // The echo repeats the first step's value while the drag is further on. Taking it over
        // would lose the steps since: 100 pixels on the text are worth 0.25, which has to arrive
        // in full on both members.
        echoFirstValueOf(kBand1Gain);
    }
    mouseUp(start - CPoint{0, 100});
    ASSERT_TRUE(drain());
    EXPECT_NEAR(value(kBand1Gain), 0.75, 1e-6);
    EXPECT_NEAR(value(kBand2Gain), 0.75, 1e-6);
}

} // namespace
} // namespace kelvanor::test
