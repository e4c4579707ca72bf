// Knobs, texts, sliders and band buttons.
#include "editor/controls/ControlsTest.h"

#include "editor/controls/CBandButton.h"
#include "editor/controls/EQGraph.h"
#include "plug/TagNameTable.h"
#include "plug/ValueText.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace kelvanor::test {
namespace {

TEST_F(Controls, EveryParameterCanBeChangedInOneGestureOnTheTallPage)
{
    // These three have no control of their own on the page and are set through menu entries that
    // differ from the defaults.
    const std::map<int, std::pair<int, std::string>> inMenus{{kMode, {kGUIProcessMode, "Digital+"}},
                                                             {kStereoMode, {kGUIStereoMode, "Side"}},
                                                             {kABBank, {kGUIABMenu, "C"}}};
    for (int index = 0; index < kNumParams; ++index) {
        const float before = seen(index);
        // Leaves just this parameter's calls to count. The kind of control decides the gesture: a
        // knob above 0.9 is dragged down, as there is little room above it, and a band's type is
        // reached with the right button because it shares its button with the bypass.
        calls.clear();
        if (inMenus.contains(index))
            chooseIn(inMenus.at(index).first, inMenus.at(index).second);
        else if (dynamic_cast<CEQKnob*>(&find(index)))
            dragBy(find(index), {0, value(index) > 0.9f ? 40 : -40});
        else if (dynamic_cast<CEQSlider*>(&find(index)))
            drag(handleOf(index), handleOf(index) + CPoint{20, 20});
        else
            click(find(index), isAmong(bandTypeParams, index) ? kRButton : kLButton);

        EXPECT_NE(seen(index), before) << tagNameFromId(index);
        EXPECT_EQ(gesturesOn(index), "(v)") << tagNameFromId(index);
    }
}

TEST_F(Controls, EveryEditorTagHasAControlOnTheTallPageThatNothingCovers)
{
    // The first two are the menus' right clicks, the next is the columns', and the last takes no mouse.
    const std::set<int> others{kGUIPresetName, kGUIABMenuAlt, kGUISelectedBand, kGUIMeterReadout};
    // Relies on the editor's tags being consecutive, so a new tag between these two is checked
    // without being listed.
    for (int tag = kGUIEQGraph; tag <= kGUIMeterReadout; ++tag) {
        if (others.contains(tag))
            continue;
        // This control is part of the setup panel, which has to be open before it can be found.
        if (tag == kGUIPrefsChange)
            click(find(kGUISetup));
        int found = -1;
        // The editor is asked what lies at the centre of the control. Anything on top of it would
        // answer with its own tag.
        editor.getTagAtPoint(centreOf(find(tag)).x, centreOf(find(tag)).y, found);
        EXPECT_EQ(found, tag) << tagNameFromId(tag);
    }
}

TEST_F(Controls, DragsAndTheWheelMoveAtTheirRates)
{
    // Starts each movement at 0.5, which leaves the same room both ways, and returns how far it
    // went.
    const auto moved = [this](auto act) {
        plug.setParameter(kBand2Gain, 0.5f);
        calls.clear();
        act();
        EXPECT_EQ(gesturesOn(kBand2Gain), "(v)");
        return value(kBand2Gain) - 0.5;
    };
    // Right and up both count: 10 + 30 = 40 pixels at 1/200 each give 0.2. Shift or the right
    // button slows this to a tenth.
    EXPECT_NEAR(moved([&] { dragBy(knob(kBand2Gain), {10, -30}); }), 0.2, 1e-6);
    EXPECT_NEAR(moved([&] { dragBy(knob(kBand2Gain), {0, -40}, kLButton | kShift); }), 0.02, 1e-6);
    EXPECT_NEAR(moved([&] { dragBy(knob(kBand2Gain), {0, 40}, kRButton); }), -0.02, 1e-6);
    // A text moves half as fast as a knob, 1/400 a pixel.
    EXPECT_NEAR(moved([&] { dragBy(text(kBand2Gain), {0, -40}); }), 0.1, 1e-6);
    EXPECT_NEAR(moved([&] { dragBy(text(kBand2Gain), {0, -40}, kRButton); }), 0.01, 1e-6);
    // 900 pixels would be -2.25, but the value stops at 0, half a range below its start.
    EXPECT_NEAR(moved([&] { dragBy(text(kBand2Gain), {0, 900}); }), -0.5, 1e-6);
    // One notch is 0.04, on a knob or a text, and a tenth of that with Shift.
    EXPECT_NEAR(moved([&] { wheel(knob(kBand2Gain), 2); }), 0.08, 1e-6);
    EXPECT_NEAR(moved([&] { wheel(text(kBand2Gain), -1, kShift); }), -0.004, 1e-6);
}

TEST_F(Controls, EachWayToResetIsOneGesture)
{
    const auto expectReset = [this](int index, auto where, Buttons buttons) {
        // Starts away from the default, or a reset that did nothing would pass.
        plug.setParameter(index, 0.2f);
        calls.clear();
        // `where` is called after the value is set, because a slider's handle has moved with it.
        click(where(), buttons);
        EXPECT_EQ(value(index), plug.getParameterDefault(index)) << index << " by " << buttons;
        EXPECT_EQ(gesturesOn(index), "(v)") << index << " by " << buttons;
    };
    const auto onKnob = [&] { return centreOf(knob(kBand3Q)); };
    const auto onText = [&] { return centreOf(text(kBand3Q)); };
    const auto onHandle = [&] { return handleOf(kScale); };
    for (const Buttons key : {kControl, kAlt, kDoubleClick})
        expectReset(kBand3Q, onKnob, kLButton | key);
    // A double click is left out for texts, where it opens the field.
    for (const Buttons key : {kControl, kAlt})
        expectReset(kBand3Q, onText, kLButton | key);
    // Alt is left out for sliders, where it drags the bands along.
    for (const Buttons key : {kControl, kDoubleClick})
        expectReset(kScale, onHandle, kLButton | key);
}

TEST_F(Controls, ThePointerLightsItsBandAndChangesNoValue)
{
    // The parent view holds the band's knobs and texts, so the picture shows whether they light
    // together.
    const CRect column = areaOf(*knob(kBand4Q).getParentView());
    const auto unlit = pictureOf(column);
    for (const CView* control : std::initializer_list<const CView*>{&knob(kBand4Q), &text(kBand4Gain)}) {
        hover(*control);
        EXPECT_EQ(find<EQGraph>(kGUIEQGraph).getSelectedHandle(), 4);
        EXPECT_NE(pictureOf(column), unlit);
        // Looks for white in the Q's text also while the pointer is on the gain's, since the band
        // lights as a whole.
        EXPECT_GT(std::ranges::count(pictureOf(areaOf(text(kBand4Q))).pixels, 0xffffffU), 0);
        // A point away from the column, where the light has to go out again without a trace.
        mouseMove({5, 5});
        EXPECT_EQ(pictureOf(column), unlit);
    }
    EXPECT_EQ(liveValues(plug), normalizedValues(kParamDefaults));
}

TEST_F(Controls, TypedValuesAreWhatTheUserSees)
{
    set(kFShift, 150);
    set(kScale, 9);
    // With the shift at 150 %, the 1500 Hz that the user types and sees is stored as 1000.
    type(kBand3Frequency, "1k5");
    EXPECT_EQ(text(kBand3Frequency).getText(), "1500 Hz");
    EXPECT_NEAR(plug.getParameterRealValue(kBand3Frequency), 1000, 0.1);
    EXPECT_EQ(gesturesOn(kBand3Frequency), "v)");

    type(kBand3Gain, "-4.5");
    // A gain is stored as a share of Scale: -4.5 of 9 is -0.5, which is 0.25 on the way from -1 to
    // 1.
    EXPECT_NEAR(value(kBand3Gain), 0.25, 1e-6);
    // Too large for a number, so the entry is dropped and the old gain stays.
    type(kBand3Gain, "1e999");
    EXPECT_EQ(text(kBand3Gain).getText(), "-4.50 dB");
    type(kBand3Gain, "flat");
    EXPECT_EQ(value(kBand3Gain), 0.5f);
    // Rounds to zero, and must not show as "-0.00".
    type(kBand3Gain, "-0.003");
    EXPECT_EQ(text(kBand3Gain).getText(), "0.00 dB");

    // A slope falls to the step at or below it, as a drag steps, and stays in range.
    for (const auto& [typed, shown] :
         {std::pair{"10", "6 dB"}, {"47", "42 dB"}, {"3", "6 dB"}, {"60", "48 dB"}}) {
        type(kHPFOrder, typed);
        EXPECT_EQ(text(kHPFOrder).getText(), shown) << typed;
    }
}

// A slope's text ends against the "/oct" that is painted after it, with one figure or two.
TEST_F(Controls, ASlopeSitsAgainstItsUnitAtEverySlope)
{
    CEQText& slope = text(kHPFOrder);
    // Its well is as wide as the frequency's text above it.
    const CRect area = areaOf(slope);
    const CRect well{area.left, area.top, area.left + areaOf(text(kHPFFrequency)).width(), area.bottom};
    const auto columnsInked = [&] {
        idle();
        const auto shown = pictureOf(well);
        std::vector<bool> inked(well.width());
        for (int x = 0; x < well.width(); ++x) {
            for (int y = 0; y < well.height(); ++y) {
                const std::uint32_t pixel = shown.at({x, y});
                // A column counts as inked if any pixel in it has a colour channel above 0x40,
                // which passes over the dark background.
                inked[x] = inked[x] || std::max({pixel >> 16 & 0xff, pixel >> 8 & 0xff, pixel & 0xff}) > 0x40;
            }
        }
        return inked;
    };
    // Hiding the text leaves the painted unit alone, and its first inked column is where the
    // figures have to end.
    slope.setVisibility(CEQText::kHidden);
    const std::vector<bool> unit = columnsInked();
    slope.setVisibility(0);
    const auto start = static_cast<int>(std::ranges::find(unit, true) - unit.begin());
    ASSERT_LT(start, well.width()) << "no unit painted";

    std::optional<int> gap;
    for (int each = 48; each >= 6; each -= 6) {
        set(kHPFOrder, static_cast<float>(each));
        const std::vector<bool> inked = columnsInked();
        // Walks left from the unit to the last column of the figures. If the unit starts at 30 and
        // the figures end at 27, the gap is 3.
        int end = start - 1;
        while (end >= 0 && !inked[end])
            --end;
        ASSERT_GE(end, 0) << each;
        // The first slope, 48, sets the gap that the others have to keep, down to the single
        // figure of 6.
        if (!gap)
            gap = start - end;
        EXPECT_EQ(start - end, *gap) << each << " dB/oct";
    }
    // A difference of 3 means two empty columns.
    EXPECT_LE(*gap, 3);
}

TEST_F(Controls, ReturnOnTheTextThatTheFieldOpenedWithChangesNothing)
{
    struct Opened {
        int index;
        float real;
        const char* text;
    };
    // The text is rounded, and read back it would be another value.
    const auto expectUnchanged = [this](const Opened& opened) {
        set(opened.index, opened.real);
        const float before = value(opened.index);
        doubleClick(text(opened.index));
        EXPECT_EQ(textField()->text, opened.text);
        // Drops the calls that opening the field made, so that what Return sends stands alone.
        calls.clear();
        pressKey(os::Key::Return);
        EXPECT_EQ(value(opened.index), before) << opened.text;
        EXPECT_TRUE(callsOf(audioMasterAutomate).empty()) << opened.text;
    };
    for (const Opened& opened : {Opened{kBand3Frequency, 456.7f, "457 Hz"},
                                 {kBand1Frequency, 10.4f, "10 Hz"},
                                 {kBand5Gain, 3.456f, "3.46 dB"},
                                 {kHPFResonance, 0.7071f, "0.71 Q"}})
        expectUnchanged(opened);
    // This format rounds more coarsely: 1049 shows as 1.0 kHz and would come back as 1000.
    chooseSetting("Number format", "Simple");
    expectUnchanged({kBand4Frequency, 1049, "1.0 kHz"});
    expectUnchanged({kHPFFrequency, 1049, "1.0 kHz"});

    // A slider's label, and a text that is edited and put back as it was.
    set(kGain, 1.234f);
    // The label belongs to the handle, so the pointer goes there first and then on to the text.
    mouseMove(handleOf(kGain));
    hover(text(kGain));
    expectUnchanged({kGain, 1.234f, "1.2 dB"});
    doubleClick(text(kBand4Frequency));
    calls.clear();
    // The field holds something else for a while, but what counts is the text it closes with.
    typeText("2000");
    enterText("1.0 kHz");
    EXPECT_NEAR(seen(kBand4Frequency), 1049, 0.01);
    EXPECT_TRUE(callsOf(audioMasterAutomate).empty());

    // The same number spelled differently is an entry of its own and replaces 1049 by 1000.
    type(kBand4Frequency, "1.0 k");
    EXPECT_NEAR(seen(kBand4Frequency), 1000, 0.01) << "any other text is read";
}

TEST_F(Controls, AtAScaleOf0AGainKeepsWhatItStoresAndAnAltDragOfScaleIsRefused)
{
    set(kBand2Gain, 9);
    set(kBand5Gain, -4.5f);
    set(kScale, 0);
    type(kBand2Gain, "6");
    // At a Scale of 0 any gain shows as 0 dB, so 6 can't be reached. The stored share, 9 of 18 or
    // 0.5, has to survive the attempt.
    EXPECT_EQ(text(kBand2Gain).getText(), "0.00 dB");
    EXPECT_NEAR(plug.getParameterRealValue(kBand2Gain), 0.5, 1e-6);

    const CPoint start = handleOf(kScale);
    mouseDown(start, kLButton | kAlt);
    calls.clear();
    // An Alt drag rewrites the gains to keep the curve. Here the curve is flat, and keeping it
    // would wipe out the shares 0.5 and -0.25, so each step is refused and nothing is sent.
    for (int step = 1; step <= 40; ++step)
        mouseMove(start - CPoint{0, step}, kAlt);
    mouseUp(start - CPoint{0, 40}, kAlt);
    EXPECT_EQ(seen(kScale), 0);
    EXPECT_NEAR(plug.getParameterRealValue(kBand2Gain), 0.5, 1e-6);
    EXPECT_NEAR(plug.getParameterRealValue(kBand5Gain), -0.25, 1e-6);
    EXPECT_TRUE(callsOf(audioMasterAutomate).empty());

    // Without Alt, Scale moves alone, and brings the gains back.
    drag(handleOf(kScale), handleOf(kScale) - CPoint{0, 40});
    EXPECT_GT(seen(kScale), 0);
    // What is seen is the stored share times the new Scale.
    EXPECT_NEAR(seen(kBand5Gain), -0.25 * seen(kScale), 1e-4);
}

TEST_F(Controls, AShiftedFrequencyShowsWhatRunsAndKeepsWhatItStores)
{
    set(kBand6Frequency, 15000);
    set(kBand1Frequency, 15);
    // 15000 Hz at 200 % would be 30000 and stops at 22000; 15 Hz at 50 % would be 7.5 and stops at
    // 10.
    for (const auto& [shift, band, shown, heard] :
         {std::tuple{200, kBand6Frequency, "22000 Hz", 22000.0f}, {50, kBand1Frequency, "10 Hz", 10.0f}}) {
        mouseMove(handleOf(kFShift));
        hover(text(kFShift));
        type(kFShift, std::to_string(shift));
        EXPECT_NEAR(seen(kFShift), shift, 0.01);
        EXPECT_EQ(text(band).getText(), shown);
        // The text must not promise a frequency that the band itself does not use.
        EXPECT_EQ(plug.getBand(bandOf(bandFrequencyParams, band), 0)->getFrequency(), heard);
        // Ctrl and Shift turn the text into a note, which is named after the limited frequency;
        // the second click turns it back.
        click(text(band), kLButton | kControl | kShift);
        EXPECT_EQ(text(band).getText(), noteName(heard));
        click(text(band), kLButton | kControl | kShift);
    }
    // The limits apply to what is heard, so moving the shift back would restore both bands.
    EXPECT_NEAR(plug.getParameterRealValue(kBand6Frequency), 15000, 0.1);
    EXPECT_NEAR(plug.getParameterRealValue(kBand1Frequency), 15, 0.01);
}

TEST_F(Controls, NotesAreShownAndReadForFrequenciesAlone)
{
    // Gives the Q the same click, which must not turn it into a note.
    for (const int tag : {kBand2Frequency, kBand2Q})
        click(text(tag), kLButton | kControl | kShift);
    EXPECT_EQ(text(kBand2Frequency).getText(), "C3-10");

    doubleClick(text(kBand2Frequency));
    // The field opens in Hz even while the text shows a note, but takes either.
    EXPECT_EQ(textField()->text, "130 Hz");
    enterText("A4");
    EXPECT_NEAR(seen(kBand2Frequency), 440, 0.01);

    // Reads the number at the front and ignores the words behind it.
    type(kBand2Q, "3 as before");
    EXPECT_NEAR(seen(kBand2Q), 3, 1e-4);
}

TEST_F(Controls, AnOpenFieldOutlastsAutomationAndALoad)
{
    // Listening is switched on before the state is saved, so each load brings it along while a
    // field is open.
    click(find(kAutoListenMode));
    const StateChunk state = save();
    for (const auto end : {os::TextFieldEnd::Escape, os::TextFieldEnd::FocusLost, os::TextFieldEnd::Return}) {
        doubleClick(text(kBand5Frequency));
        typeText("5000");
        // The load and the new value both arrive behind the open field, and neither may replace
        // what has been typed.
        ASSERT_TRUE(plug.setChunk(state, false));
        set(kBand5Frequency, 300);
        idle();
        EXPECT_EQ(textField()->text, "5000");
        enterText("5000", end);
        // Return alone applies the typed 5000. Escape and a lost focus show the 300 that arrived
        // meanwhile.
        EXPECT_EQ(text(kBand5Frequency).getText(), end == os::TextFieldEnd::Return ? "5000 Hz" : "300 Hz");
    }
    EXPECT_TRUE(gesturesAreWhole());
}

TEST_F(Controls, ASlidersLabelFollowsItsHandleAndEditsItsValue)
{
    const CRect groove = areaOf(find<CEQSlider>(kFShift));
    const auto atRest = pictureOf(groove);
    click({groove.left + 20, groove.centre().y});
    EXPECT_EQ(gesturesOn(kFShift), "") << "a press beside the handle moves nothing";

    mouseMove(handleOf(kFShift));
    // The label sits to the right of the handle here and changes to the left once the value is
    // 180.
    EXPECT_GT(areaOf(text(kFShift)).left, handleOf(kFShift).x);
    hover(text(kFShift));
    type(kFShift, "180");
    EXPECT_NEAR(seen(kFShift), 180, 0.01);
    EXPECT_LT(areaOf(text(kFShift)).right, handleOf(kFShift).x);

    // A reset, and away before the button is up.
    mouseDown(centreOf(text(kFShift)), kLButton | kAlt);
    mouseMove({5, 5});
    mouseUp({5, 5});
    EXPECT_EQ(pictureOf(groove), atRest);
    EXPECT_LT(areaOf(text(kScale)).right, handleOf(kScale).x);
    EXPECT_GT(areaOf(text(kGain)).left, handleOf(kGain).x);
}

TEST_F(Controls, ABandButtonKeepsToWhereItsPressWent)
{
    const CPoint button = centreOf(find<CBandButton>(kBand2Bypass));
    const CPoint beside = button + CPoint{1, 0};
    // Moving over the button with Ctrl held is no press and must not change a thing.
    mouseMove(button, kControl);
    mouseMove(beside, kControl);
    EXPECT_EQ(gesturesOn(kBand2Type) + gesturesOn(kBand2Bypass), "");

    // Ctrl counts at the press, not at the release. One "(v)" for both parameters together shows
    // that just one of them was changed.
    mouseDown(button, kLButton | kControl);
    mouseMove(beside);
    mouseUp(beside);
    EXPECT_EQ(gesturesOn(kBand2Type) + gesturesOn(kBand2Bypass), "(v)");

    // The other way round: the press is plain, so Ctrl at the release does not turn it into a
    // change of type. Both are now 1, each from one press.
    mouseDown(button);
    mouseMove(beside, kControl);
    mouseUp(beside, kLButton | kControl);
    EXPECT_EQ(seen(kBand2Type), 1);
    EXPECT_EQ(seen(kBand2Bypass), 1);

    // Moves off the button with Ctrl already up, and the type that the press aimed at has to stay
    // as it was.
    mouseDown(button, kLButton | kControl);
    mouseMove({5, 5});
    mouseUp({5, 5});
    EXPECT_EQ(seen(kBand2Type), 1) << "leaving the button takes the press back, also without the key";

    click(find(kHPFBypass), kLButton | kControl);
    EXPECT_EQ(seen(kHPFBypass), 0) << "a band with one shape has only its bypass";
}

TEST_F(Controls, ButtonsKnobsAndMenusShowWhatIsHeard)
{
    struct Face {
        int index;
        float value;
        // The tag is the control whose face is looked at, which for a band's type is its bypass
        // button. Column and row pick a cell of the bitmap.
        int tag, bitmap, column, row;
    };
    // Each builds on those before it. A host may leave a switch between its ends.
    constexpr Face kFaces[] = {{kBand2Bypass, 1, kBand2Bypass, 402, 3, 0},
                               {kBand2Type, 0.6f, kBand2Bypass, 402, 3, 2},
                               {kBand2Bypass, 0.7f, kBand2Bypass, 402, 3, 3},
                               {kBand2Type, 0.3f, kBand2Bypass, 402, 3, 1},
                               {kBand2Q, 0, kBand2Q, 700, 0, 225},
                               {kBand2Q, 0.25f, kBand2Q, 700, 0, 293},
                               {kBand2Q, 1, kBand2Q, 700, 0, 135},
                               {kMode, 0.3f, kGUIProcessMode, 807, 0, 1},
                               {kStereoMode, 1, kGUIStereoMode, 806, 0, 4},
                               {kABBank, 0.4f, kGUIABMenu, 802, 0, 3}};
    for (const auto& [index, value, tag, bitmap, column, row] : kFaces) {
        // The cell must not show beforehand, or the check after the change would prove nothing. On
        // the band button, a type of 0.6 moves the face two rows down and 0.3 moves it back, while
        // a bypass of 0.7 instead of 1 adds one row.
        EXPECT_FALSE(showsCell(tag, bitmap, column, row)) << index << " before " << value;
        plug.setParameter(index, value);
        EXPECT_TRUE(showsCell(tag, bitmap, column, row)) << index << " at " << value;
    }
}

TEST_F(Controls, TheTrueQFollowsABandsShapeAndOutlastsListeningToAnother)
{
    chooseSetting("Show True Q", "Yes");
    set(kMusicality, 6);
    set(kBand3Gain, 12);
    const std::string ofBell = text(kBand3Q).getText();
    // Makes sure that the gain does alter the Q shown, or the comparisons below would be empty.
    ASSERT_NE(ofBell, "0.71 Q");

    click(find(kBand3Bypass), kRButton);
    EXPECT_EQ(text(kBand3Q).getText(), "0.71 Q") << "a notch has no gain to interact with";
    set(kBand3Type, 0);
    EXPECT_EQ(text(kBand3Q).getText(), ofBell);

    click(find(kAutoListenMode));
    // Holding a knob of band 5 listens to that band. Band 3 gets its gain again meanwhile, and its
    // text has to be the same once the capture is lost.
    mouseDown(centreOf(knob(kBand5Frequency)));
    set(kBand3Gain, 12);
    loseCapture();
    EXPECT_EQ(text(kBand3Q).getText(), ofBell);
}

TEST_F(Controls, ATypedQIsTheBandsOwnButATrueQLeftAsItStandsChangesNothing)
{
    chooseSetting("Show True Q", "Yes");
    set(kMusicality, 6);
    set(kBand3Gain, 12);
    type(kBand3Q, "2");
    doubleClick(text(kBand3Q));
    // The field shows the true Q, 4.45, while 2 is stored. Return on the untouched text must not
    // store the 4.45.
    EXPECT_EQ(textField()->text, "4.45 Q");
    pressKey(os::Key::Return);
    EXPECT_NEAR(plug.getParameterRealValue(kBand3Q), 2, 1e-4);
}

TEST_F(ControlsWithLateEcho, AnAltDragKeepsTheCurveAndStopsWhereABandWouldLeaveItsRange)
{
    set(kBand1Gain, 9);
    // With a gain of 9 dB, Scale can't go below 9, where the stored share is full. To keep 12000
    // Hz with at most 22000 stored, the shift has to stay above 54.5 %.
    for (const auto& [slider, band, limit] :
         {std::tuple{kScale, kBand1Gain, 9.0}, {kFShift, kBand6Frequency, 100 * 12000 / 22000.0}}) {
        const float before = seen(band);
        const CPoint start = handleOf(slider);
        mouseDown(start, kLButton | kAlt);
        for (int step = 1; step <= 200; ++step) {
            mouseMove(start + CPoint{-step, step / 4}, kAlt);
            // A late answer to the first value arrives in the middle of the drag and must not pull
            // the handle back.
            if (step == 20)
                echoFirstValueOf(slider);
        }
        EXPECT_EQ(find(slider).getValue(), value(slider)) << "the handle stays with a refused step";
        loseCapture();
        ASSERT_TRUE(drain());
        EXPECT_NEAR(seen(band), before, 1e-4 * before);
        // Allows from 0.01 below the limit to 0.41 above it, as the last step that still fits may
        // end a little short.
        EXPECT_NEAR(seen(slider), limit + 0.2, 0.21);
        // The whole drag is one gesture on the band as well, however many steps it took.
        EXPECT_EQ(gesturesOn(band), "(v)");

        wheel(handleOf(slider), 1);
        EXPECT_GT(seen(band), 1.01 * before) << "Alt ended with its drag";
    }
}

TEST_F(Controls, CtrlShiftInvertsAGain)
{
    set(kBand2Gain, 7.2f);
    // The same keys that turn a frequency's text into a note change the sign of a gain on its
    // knob.
    click(knob(kBand2Gain), kLButton | kControl | kShift);
    EXPECT_NEAR(seen(kBand2Gain), -7.2, 1e-4);
    EXPECT_EQ(gesturesOn(kBand2Gain), "(v)");
}

} // namespace
} // namespace kelvanor::test
