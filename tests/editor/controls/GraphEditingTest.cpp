// The graph under the mouse and the wheel.
#include "editor/controls/CEQText.h"
#include "editor/controls/GraphTest.h"

#include "platform/os/headless/MessageLoop.h"

#include <cmath>
#include <set>

namespace kelvanor::test {
namespace {

using Params = std::set<int>;
using Changes = std::map<int, double>;

// The values are the indices for `plug.getBand` and those reported for kGUISelectedBand, so the
// order must stay: kHPF is 0, kBand3 is 3 and kHPF2 is 8.
enum Band { kHPF, kBand1, kBand2, kBand3, kBand4, kBand5, kBand6, kLPF, kHPF2 };

// A test calls `restart` or `remember`, acts with the mouse or the wheel, and compares the
// parameters and the recorded gestures with that moment. Amounts are normalised, so one
// `expectEdits` serves gain, Q and frequency alike.
class GraphEditing : public GraphTest {
protected:
    /// Spreads the handles out, and leaves every parameter room to move both ways.
    GraphEditing()
    {
        set(kHPF2Frequency, 30);
        set(kHPFFrequency, 60);
        set(kLPFFrequency, 15000);
        set(kBand3Gain, 6);
        start = save();
        restart();
    }

    void restart()
    {
        plug.setChunk(start, false);
        remember();
    }

    void remember()
    {
        // Pending work is done first, so what it changes or sends falls before the snapshot and
        // not into the next comparison.
        idle();
        before = liveValues(plug);
        calls.clear();
    }

    CPoint handle(int band)
    {
        // The handle lies on the band's own curve at its frequency. The added 1e-9 keeps the
        // logarithm finite: a magnitude of 0 gives -180 dB.
        const EQ& filter = *plug.getBand(band, 0);
        return at(filter.getFrequency(),
                  20 * std::log10(filter.prototypeMagnitude(filter.getFrequency(), true) + 1e-9));
    }

    Params changed() const
    {
        Params found;
        for (int index = 0; index < kNumParams; ++index)
            if (plug.getParameter(index) != before[index])
                found.insert(index);
        return found;
    }

    Params touched() const
    {
        Params found;
        for (const HostCall& call : callsOf(audioMasterBeginEdit))
            if (call.index < kNumParams)
                found.insert(call.index);
        return found;
    }

    /// Since `remember`, these normalised values alone have moved, by these amounts, each in one gesture.
    void expectEdits(const Changes& expected)
    {
        Params indices;
        for (const auto& [index, amount] : expected) {
            indices.insert(index);
            EXPECT_NEAR(plug.getParameter(index) - before[index], amount, 1e-5) << index;
            EXPECT_EQ(gesturesOn(index), "(v)") << index;
        }
        // The exact comparison of all parameters finds edits outside the map, and `touched` finds
        // gestures that moved nothing. An empty map thus demands that nothing was changed or even
        // touched.
        EXPECT_EQ(changed(), indices);
        EXPECT_EQ(touched(), indices);
    }

    /// The bands that the rest of the editor has been told of.
    std::vector<int> selections() const
    {
        std::vector<int> bands;
        for (const HostCall& call : callsOf(audioMasterAutomate))
            if (call.index == kGUISelectedBand)
                bands.push_back(static_cast<int>(call.value));
        return bands;
    }

    /// The normalised step of a frequency parameter for a drag across by `pixels`.
    double frequencyStep(int pixels, double lowest, double highest) const
    {
        // Both scales are logarithmic: the graph spans 20 to 22050 Hz over its width, the
        // parameter `lowest` to `highest`. With 10 and 22000, a drag over the whole width gives
        // 7.005 / 7.696, about 0.91.
        return std::log(22050.0 / 20) * pixels / width / std::log(highest / lowest);
    }

    void TearDown() override
    {
        // Judges the calls since the last clearing, so a test must not call `remember` in mid
        // drag: the release would then lack its touch.
        EXPECT_TRUE(gesturesAreWhole());
        EXPECT_TRUE(os::headless::isCursorVisible());
    }

    StateChunk start;
    ParamValues before{};
};

TEST_F(GraphEditing, HoveringSelectsTheNearestHandleWithinReach)
{
    set(kBand4Frequency, 500);
    set(kBand4Gain, 6);
    const CPoint third = handle(kBand3);
    remember();
    // Only a change of selection is reported. The first move, 30 to the left, finds no handle and
    // adds nothing, as none was selected before; the seven moves give three entries.
    for (const int across : {-30, -9, 3, 7, 19, 23, 40})
        mouseMove(third + CPoint{across, 0});
    EXPECT_EQ(selections(), (std::vector{3, 4, -1}));

    mouseMove(third);
    mouseMove({-1, -1});
    EXPECT_EQ(selections(), (std::vector{3, 4, -1, 3, -1}));
    expectEdits({});
}

TEST_F(GraphEditing, EveryDragEditsItsOwnParameters)
{
    constexpr CPoint kStep{20, -30};
    // The full height is the whole range of a gain, and a shaping drag counts 1.5 times as much.
    // Up is negative in y, so kStep raises the value.
    const double up = 30.0 / height;
    const double shapedAcross = 1.5 * 20 / width;
    const double shapedUp = 1.5 * up;
    const double pass = frequencyStep(20, 5, 22000);
    const double band = frequencyStep(20, 10, 22000);

    struct Case {
        Band band;
        Changes plain;
        Changes shaped;
    };
    // Bands 1 and 6 split a shaping drag between Q and shift, while bands 2 to 5 add both
    // directions into Q. For kHPF2 such a drag edits nothing.
    const Case cases[] = {
        {kHPF, {{kHPFFrequency, pass}, {kHPFResonance, up}}, {{kHPFOrder, shapedUp}}},
        {kBand1,
         {{kBand1Frequency, band}, {kBand1Gain, up}},
         {{kBand1Q, shapedAcross}, {kBand1Shift, shapedUp}}},
        {kBand2, {{kBand2Frequency, band}, {kBand2Gain, up}}, {{kBand2Q, shapedAcross + shapedUp}}},
        {kBand3, {{kBand3Frequency, band}, {kBand3Gain, up}}, {{kBand3Q, shapedAcross + shapedUp}}},
        {kBand4, {{kBand4Frequency, band}, {kBand4Gain, up}}, {{kBand4Q, shapedAcross + shapedUp}}},
        {kBand5, {{kBand5Frequency, band}, {kBand5Gain, up}}, {{kBand5Q, shapedAcross + shapedUp}}},
        {kBand6,
         {{kBand6Frequency, band}, {kBand6Gain, up}},
         {{kBand6Q, shapedAcross}, {kBand6Shift, shapedUp}}},
        {kLPF, {{kLPFFrequency, frequencyStep(20, 5, 22050)}, {kLPFResonance, up}}, {{kLPFOrder, shapedUp}}},
        {kHPF2, {{kHPF2Frequency, pass}, {kHPF2Order, up}}, {}},
    };
    for (const Case& each : cases) {
        for (const Buttons buttons : {kLButton, kLButton | kAlt, kLButton | kShift, kRButton}) {
            SCOPED_TRACE(testing::Message() << "band " << each.band << ", buttons " << buttons);
            restart();
            // Off centre, and the handle must not jump to the pointer.
            const CPoint from = handle(each.band) + CPoint{4, 3};
            drag(from, from + kStep, buttons);
            expectEdits(buttons == kLButton ? each.plain : each.shaped);
            EXPECT_EQ(selections(), (std::vector<int>{each.band, kNoBand}));
        }
    }
}

TEST_F(GraphEditing, TheWheelEditsOneParameterInOneGesture)
{
    // One notch counts like a shaping drag of 4 pixels. For the six numbered bands a turn up
    // lowers Q, hence the minus.
    const double notch = 4 * 1.5 / height;
    const std::pair<Band, Changes> cases[] = {
        {kHPF, {{kHPFResonance, notch}}}, {kBand1, {{kBand1Q, -notch}}},    {kBand2, {{kBand2Q, -notch}}},
        {kBand3, {{kBand3Q, -notch}}},    {kBand4, {{kBand4Q, -notch}}},    {kBand5, {{kBand5Q, -notch}}},
        {kBand6, {{kBand6Q, -notch}}},    {kLPF, {{kLPFFrequency, notch}}}, {kHPF2, {}}};
    for (const auto& [band, changes] : cases) {
        SCOPED_TRACE(band);
        restart();
        wheel(handle(band), 1);
        expectEdits(changes);
    }

    restart();
    wheel(handle(kBand3), -1, kShift);
    expectEdits({{kBand3Q, notch / 10}});

    // At the end of the range, and away from every handle.
    set(kBand3Q, 0.1f);
    remember();
    wheel(handle(kBand3), 1);
    wheel(at(1000, 12), 1);
    expectEdits({});
}

TEST_F(GraphEditing, TheWheelClosesAFieldWithoutTheTextEvenAfterAnEntry)
{
    // A text that Return committed before must not count for the field that the wheel now closes.
    auto& frequency = find<CEQText>(kBand3Frequency);
    doubleClick(frequency);
    ASSERT_TRUE(enterText("460"));
    set(kBand3Frequency, 456.7f);
    remember();
    doubleClick(frequency);
    // The field shows a rounded value. If closing it committed the text, 456.7 would become 457
    // and kBand3Frequency would appear in `changed`.
    ASSERT_EQ(textField()->text, "457 Hz");
    wheel(handle(kBand5), 1);
    EXPECT_FALSE(textField());
    EXPECT_EQ(changed(), Params{kBand5Q}) << "the field's own gesture touches its frequency, and that alone";
}

TEST_F(GraphEditing, InvertedQTurnsOnlyTheParametricBandsRound)
{
    prefer("Inverted Q", "On");
    drag(handle(kBand6), handle(kBand6) + CPoint{20, -30}, kRButton);
    drag(handle(kHPF), handle(kHPF) + CPoint{20, -30}, kRButton);
    wheel(handle(kBand3), 1);
    // Q and shift of band 6 and the wheel on band 3 take the opposite sign to the normal setting,
    // while the order of kHPF keeps its own. One check serves all three edits, as they share no
    // parameter.
    expectEdits({{kBand6Q, -1.5 * 20 / width},
                 {kBand6Shift, -1.5 * 30 / height},
                 {kHPFOrder, 1.5 * 30 / height},
                 {kBand3Q, 4 * 1.5 / height}});
}

TEST_F(GraphEditing, ClicksWithCtrlToggleBypassAndType)
{
    // Bypass switches over its whole range. kHPF, kLPF and kHPF2 start bypassed at 1, so the click
    // gives -1; the numbered bands start at 0 and gain 1.
    const std::tuple<Band, Changes, Changes> cases[] = {
        {kHPF, {{kHPFBypass, -1}}, {}},
        {kBand1, {{kBand1Bypass, 1}}, {{kBand1Type, 1}}},
        {kBand2, {{kBand2Bypass, 1}}, {{kBand2Type, 1}}},
        {kBand3, {{kBand3Bypass, 1}}, {{kBand3Type, 1}}},
        {kBand4, {{kBand4Bypass, 1}}, {{kBand4Type, 1}}},
        {kBand5, {{kBand5Bypass, 1}}, {{kBand5Type, 1}}},
        {kBand6, {{kBand6Bypass, 1}}, {{kBand6Type, 1}}},
        {kLPF, {{kLPFBypass, -1}}, {}},
        {kHPF2, {{kHPF2Bypass, -1}}, {}},
    };
    for (const auto& [band, plain, shifted] : cases) {
        SCOPED_TRACE(band);
        restart();
        click(handle(band), kLButton | kControl);
        expectEdits(plain);
        remember();
        click(handle(band), kLButton | kControl | kShift);
        expectEdits(shifted);
    }

    // A host has left the notch at a value whose mirror image is a notch too. Its handle lies on the
    // scrollbar.
    plug.setParameter(kBand3Type, 0.5f);
    remember();
    // Mirroring 0.5 gives 1 - 0.5, which is 0.5 again, and the click would seem dead. It must go
    // to 0 instead.
    click(handle(kBand3), kLButton | kControl | kShift);
    expectEdits({{kBand3Type, -0.5}});
}

TEST_F(GraphEditing, DoubleClicksToggleAndResetWithoutMovingTheBand)
{
    // Below the range shown, so that its handle waits at the edge.
    set(kHPFFrequency, 12);
    remember();
    doubleClick(handle(kHPF));
    doubleClick(handle(kBand3) + CPoint{3, 3});
    EXPECT_EQ(changed(), (Params{kHPFBypass, kBand3Bypass}));

    for (const auto& [band, reset] :
         {std::pair{kBand1, Params{kBand1Frequency, kBand1Gain, kBand1Q, kBand1Shift}},
          {kBand4, Params{kBand4Frequency, kBand4Gain, kBand4Q}},
          {kHPF2, Params{kHPF2Frequency, kHPF2Order}}}) {
        restart();
        Changes expected;
        for (const int index : reset) {
            // Each parameter is put 0.25 above its default, so a reset shows as -0.25 whatever the
            // default is.
            plug.setParameter(index, plug.getParameterDefault(index) + 0.25f);
            expected[index] = -0.25;
        }
        remember();
        click(handle(band), kLButton | kAlt | kDoubleClick);
        expectEdits(expected);
    }
}

TEST_F(GraphEditing, ShiftInMidDragShapesTheBandAndThenFreezesItsFrequency)
{
    const CPoint from = handle(kBand3);
    mouseDown(from);
    mouseMove(from + CPoint{10, 0});
    mouseMove(from + CPoint{10, 0}, kShift);
    mouseMove(from + CPoint{40, 0}, kShift);
    mouseMove(from + CPoint{40, 0});
    mouseUp(from + CPoint{90, 20});

    // Of the pointer's path, the first 10 pixels across move the frequency, the 30 under Shift
    // move Q, and the last 50 across count for nothing. The 20 down at the release lower the gain.
    EXPECT_NEAR(plug.getParameter(kBand3Frequency) - before[kBand3Frequency], frequencyStep(10, 10, 22000),
                1e-5);
    EXPECT_NEAR(plug.getParameter(kBand3Q) - before[kBand3Q], 1.5 * 30 / width, 1e-5);
    EXPECT_NEAR(seen(kBand3Gain), 6 - 20 * 36.0 / height, 1e-3);
    // The string joins three parts: "(v)()" for the frequency, which is touched again after Shift
    // but stays frozen, "(v)" for Q, and "()(v)" for the gain, which moves only after Shift is let
    // go. Each change of Shift closes the open gestures and begins others.
    EXPECT_EQ(gesturesOn(kBand3Frequency) + gesturesOn(kBand3Q) + gesturesOn(kBand3Gain), "(v)()(v)()(v)");
}

TEST_F(GraphEditing, TheHandleFollowsThePointerUnderAnyScaleAndShift)
{
    set(kFShift, 150);
    for (const float scale : {36.0f, 12.0f, -18.0f}) {
        set(kScale, scale);
        const CPoint to = at(1500, -4);
        drag(handle(kBand3), to);
        EXPECT_NEAR(xOf(seen(kBand3Frequency)), xOf(1500), 1) << scale;
        EXPECT_NEAR(yOf(seen(kBand3Gain)), yOf(-4), 1) << scale;
    }

    // No gain can be heard now, and the one that is stored must be there when Scale returns.
    set(kScale, 0);
    remember();
    drag(handle(kBand3), handle(kBand3) + CPoint{30, 30});
    EXPECT_EQ(changed(), Params{kBand3Frequency});

    restart();
    drag(handle(kBand3), {-100000, -100000});
    // The pointer is held to the graph: the frequency stops at 20 Hz, its left edge, though the
    // parameter goes down to 10, and the gain stops at its upper end.
    EXPECT_NEAR(seen(kBand3Frequency), 20, 1e-3);
    EXPECT_EQ(plug.getParameter(kBand3Gain), 1);
}

TEST_F(GraphEditing, ADragStartsFromTheUsersGainWhileAutoListenReplacesIt)
{
    for (const char* gain : {"+12dB", "0dB"}) {
        restart();
        prefer("AutoListen Gain", gain);
        set(kAutoListenMode, 1);
        const CPoint from = handle(kBand3);
        mouseMove(from);
        const Picture hovered = pictureOf(area);
        mouseDown(from);
        // Shows that listening is really on; without that, the gain check below would pass without
        // testing anything.
        ASSERT_EQ(plug.getBand(kBand3, 0)->getType(), kEQBandPass);
        EXPECT_FALSE(pictureOf(area) == hovered) << "The press alone changes what is heard.";
        mouseUp(from + CPoint{0, -10});
        EXPECT_NEAR(seen(kBand3Gain), 6 + 10 * 36.0 / height, 1e-3) << gain;
        EXPECT_EQ(plug.getBand(kBand3, 0)->getType(), kEQBell);
    }
}

TEST_F(GraphEditing, LinkingAHandleJustLetGoDoesNotResetItsBand)
{
    const CPoint to = handle(kBand3) + CPoint{30, -30};
    drag(handle(kBand3), to);
    remember();
    // This press follows the last one at the same spot, and a double click with Alt resets a band.
    // It must count as a link instead.
    click(to, kLButton | kControl | kAlt);
    expectEdits({});

    click(handle(kBand4), kLButton | kControl | kAlt);
    drag(to, to + CPoint{0, 20});
    EXPECT_EQ(changed(), (Params{kBand3Gain, kBand4Gain}));
}

TEST_F(GraphEditing, ADragOutlastsTheWheelAutomationAndAStateLoad)
{
    const CPoint from = handle(kBand3);
    const CPoint other = handle(kBand4);
    mouseDown(from);
    wheel(from, 1);
    wheel(handle(kBand2) + CPoint{0, 2}, 1);
    set(kBand3Gain, -12);
    set(kBand3Frequency, 9000);
    idle();
    plug.setChunk(start, false);
    idle();
    graph.setSelectedHandle(kBand2);
    EXPECT_EQ(graph.getSelectedHandle(), kBand3);
    mouseUp(other);

    // The release puts band 3 where band 4 stood, at 2000 Hz and 0 dB. The wheel, the automated
    // values, the loaded state and the refused selection leave no trace.
    EXPECT_EQ(changed(), (Params{kBand3Gain, kBand3Frequency}));
    EXPECT_EQ(touched(), changed());
    EXPECT_NEAR(xOf(seen(kBand3Frequency)), xOf(2000), 1);
    EXPECT_NEAR(yOf(seen(kBand3Gain)), yOf(0), 1);
}

TEST_F(GraphEditing, ADragThatIsCutShortReleasesEverything)
{
    // With the pointer hidden during a drag, its visibility tells whether the drag is still alive.
    prefer("Hide Mouse", "On");
    const CPoint from = handle(kBand3);
    showPage(2);
    const StateChunk withoutGraph = save();
    showPage(0);
    const std::function<void()> endings[] = {
        [&] { loseCapture(); },
        [&] { open(); },
        [&] {
            // This state was saved on page 2, so loading it takes the graph away under the drag.
            // It has to be the last ending, since another press would find no graph.
            plug.setChunk(withoutGraph, false);
            idle();
        },
    };
    for (const auto& end : endings) {
        calls.clear();
        mouseDown(from);
        EXPECT_FALSE(os::headless::isCursorVisible());
        end();
        EXPECT_TRUE(os::headless::isCursorVisible());
        EXPECT_EQ(gesturesOn(kBand3Frequency).back(), ')');
        mouseUp(from + CPoint{50, 50});
        EXPECT_EQ(changed(), Params{});
    }
}

TEST_F(GraphEditing, WithoutAHandleNothingIsEdited)
{
    const CPoint bell = handle(kBand3);
    const auto tryAll = [&](CPoint from) {
        drag(from, bell + CPoint{1, 1});
        click(from, kLButton | kControl);
        wheel(from, 1);
    };
    tryAll(at(1000, 12));
    prefer("Graph Handles", "Hide");
    tryAll(bell);
    prefer("Graph Handles", "Show");
    prefer("Analyser Hides EQ", "Yes");
    click(find(kGUIAnalyser));
    tryAll(bell);

    // As when a drag that began elsewhere passes over.
    click(find(kGUIAnalyser));
    mouseMove(bell);
    // Goes straight to the graph with the button flag set but no press before it: a move alone
    // must not begin a drag.
    graph.onMouseMoved(graph.getViewSize().centre(), kLButton);
    EXPECT_EQ(changed(), Params{});
    EXPECT_EQ(touched(), Params{});
}

TEST_F(GraphEditing, HandlesCanBeGrabbedBeforeTheFirstDraw)
{
    changeSampleRate(96000);
    const CPoint from = handle(kBand3);
    open();
    drag(from, from + CPoint{0, -30});
    EXPECT_NEAR(seen(kBand3Gain), 6 + 30 * 36.0 / height, 1e-3);
}

TEST_F(GraphEditing, TheScrollbarZoomsAndPans)
{
    const auto hzAt = [this](int x) { return 20 * std::pow(22050.0 / 20, static_cast<double>(x) / width); };
    const auto expectShown = [this](double low, double high) {
        EXPECT_NEAR(axes.fmin() / low, 1, 1e-6);
        EXPECT_NEAR(axes.fmax() / high, 1, 1e-6);
    };

    drag(onScrollbar(10), onScrollbar(200));
    drag(onScrollbar(width - 10), onScrollbar(400));
    expectShown(hzAt(200), hzAt(400));
    // Beside the bar, and above it.
    drag(onScrollbar(100), onScrollbar(300));
    drag(onScrollbar(300) - CPoint{0, 7}, onScrollbar(500));
    expectShown(hzAt(200), hzAt(400));

    // Now the bar is grabbed between its ends, and it keeps its length of 200 pixels when it meets
    // either end of the track.
    drag(onScrollbar(300), onScrollbar(5000));
    expectShown(hzAt(width - 200), 22050);
    drag(onScrollbar(width - 100), onScrollbar(-5000));
    expectShown(20, hzAt(200));
    drag(onScrollbar(100), onScrollbar(300));
    // The left end is pulled past the right one and stops an octave below it.
    drag(onScrollbar(200), onScrollbar(600));
    expectShown(hzAt(400) / 2, hzAt(400));
    EXPECT_NE(pixelAt(onScrollbar(370)), pixelAt(onScrollbar(300)));

    prefer("Graph Scrollbar", "Off");
    drag(onScrollbar(400), onScrollbar(600));
    expectShown(hzAt(400) / 2, hzAt(400));
    expectEdits({});
}

TEST_F(GraphEditing, TheZoomSurvivesAnyChangeOfSampleRate)
{
    click(find(kGUIAnalyser));
    changeSampleRate(384000);
    mouseDown(onScrollbar(2));
    mouseMove(onScrollbar(width));
    // Half of 384000 is 192000, and the left end stops an octave below that. The button stays down
    // through the rate changes that follow.
    EXPECT_EQ(axes.fmin(), 96000);

    // At 8000 the top is 4000, so the lower limit must come down to 2000. At 48000 it stays there
    // while the top goes up to 24000.
    for (const auto& [rate, low] : {std::pair{8000.0f, 2000}, {48000.0f, 2000}}) {
        changeSampleRate(rate);
        play(0.5f);
        idle();
        EXPECT_EQ(axes.fmin(), low);
        EXPECT_EQ(axes.fmax(), rate / 2);
    }
    loseCapture();

    drag(handle(kBand5), at(4000, 0));
    EXPECT_NEAR(xOf(seen(kBand5Frequency)), xOf(4000), 1);
}

} // namespace
} // namespace kelvanor::test
