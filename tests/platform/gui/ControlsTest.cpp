/*
 * Drives single controls with simulated mouse, wheel, keys, menus and dialogs, then compares what
 * their listener heard and what was drawn. In the log, [7 opens a gesture of the control with tag
 * 7, 7=0.5 is a reported value and 7] closes the gesture. Reading the log empties it, so a check
 * covers only what came after the last. The images of a strip are told apart by their pixel
 * values, counted from 1.
 */
#include "platform/gui/Panel.h"

#include "platform/gui/CAutoAnimation.h"
#include "platform/gui/CFileSelector.h"
#include "platform/gui/CKnob.h"
#include "platform/gui/COptionMenu.h"
#include "platform/gui/CSlider.h"
#include "platform/gui/CSplashScreen.h"
#include "platform/gui/CTextEdit.h"
#include "platform/gui/CVuMeter.h"
#include "platform/gui/Switches.h"

namespace kelvanor::test {
namespace {

using Controls = Panel;

TEST_F(Controls, KnobCovers200PixelsAndGoesOnFromWhereShiftFindsIt)
{
    add<CKnob>();
    user.mouseDown(kMiddle);
    // Right and up add together: 20 + 80 of 200 pixels give 0.5. With Shift the next 20 pixels
    // count a tenth and add 0.01, and without it the 10 back down take 0.05. The far move stops at
    // 1.
    user.mouseMove(kMiddle + CPoint{20, -80});
    user.mouseMove(kMiddle + CPoint{20, -100}, kShift);
    user.mouseMove(kMiddle + CPoint{20, -90});
    user.mouseMove(kMiddle + CPoint{900, 0});
    user.mouseUp(kMiddle + CPoint{901, 0});
    EXPECT_EQ(heard(), "[7 7=0.5 7=0.51 7=0.46 7=1 7]");

    // The knob is at 1, so the first notch changes nothing and opens no gesture. A notch is 0.01,
    // or 0.001 with Shift.
    user.wheel(kMiddle, 1);
    user.wheel(kMiddle, -2);
    user.wheel(kMiddle, 1, kShift);
    EXPECT_EQ(heard(), "[7 7=0.98 7] [7 7=0.981 7]");

    user.drag(kMiddle, {0, 0}, kLButton | kControl);
    user.drag(kMiddle, {0, 0}, kRButton);
    EXPECT_EQ(heard(), "[7 7=0.5 7]");
}

TEST_F(Controls, SlowDragGetsPastAListenerThatRoundsTheValue)
{
    const auto& knob = add<CKnob>();
    // One pixel is 0.005, which this listener rounds back to 0. Only a knob that measures from the
    // press, not from its stored value, reaches 0.25 after 50 pixels and is let through to 0.5.
    editor.onValue = [](CControl& control) { control.setValue(control.getValue() < 0.25f ? 0 : 0.5f); };
    user.mouseDown(kMiddle);
    for (int step = 1; step <= 50; ++step)
        user.mouseMove(kMiddle - CPoint{0, step});
    EXPECT_EQ(knob.getValue(), 0.5f);
}

TEST_F(Controls, CircularKnobFacesThePointerAndShowsItsHandleThere)
{
    add<CKnob>(nullptr, strip(1, {4, 4}));
    ASSERT_TRUE(editor.setKnobMode(kCircularMode));
    // The top is the middle of a 270 degree sweep, so the right side is 0.5 + 90 / 270 = 0.8333.
    // The handle stays on its own circle, though the pointer ends 50 pixels out.
    user.drag(kMiddle + CPoint{0, -10}, kMiddle + CPoint{50, 0});
    EXPECT_EQ(heard(), "[7 7=0.5 7=0.8333 7]");
    EXPECT_EQ(user.pixelAt(kMiddle + CPoint{10, 0}), 1U);
    EXPECT_EQ(user.pixelAt(kMiddle + CPoint{0, -10}), 0U);
}

TEST_F(Controls, SliderHandleKeepsItsDistanceFromThePointer)
{
    const struct {
        int style;
        CPoint cornerAtZero, quarter;
    } cases[] = {{kHorizontal | kLeft, {102, 103}, {5, 0}},
                 {kHorizontal | kRight, {122, 103}, {-5, 0}},
                 {kVertical | kBottom, {102, 123}, {0, -5}},
                 {kVertical | kTop, {102, 103}, {0, 5}}};
    // The 4 pixel handle has 24 - 4 = 20 pixels to travel, which puts the zero of the right and
    // bottom styles at 102 + 20 and 103 + 20, and makes 5 pixels a quarter.
    for (const auto& [style, corner, quarter] : cases) {
        SCOPED_TRACE(style);
        frame().removeAll();
        add<CSlider>(CPoint{2, 3}, 24, strip(1, {4, 4}), nullptr, CPoint{}, style).setFreeClick(false);

        // Without free click, a press away from the handle is not heard.
        user.click(kMiddle);
        // This press is just past the handle's last pixel in both directions and still takes hold.
        user.drag(corner + CPoint{4, 4}, corner + CPoint{4, 4} + quarter);
        EXPECT_EQ(user.pixelAt(corner), 0U);
        EXPECT_EQ(user.pixelAt(corner + quarter), 1U);
        user.drag(corner + quarter, corner + quarter + quarter, kLButton | kShift);
        EXPECT_EQ(heard(), "[7 7=0.25 7] [7 7=0.275 7]");
    }
}

TEST_F(Controls, FreeSliderJumpsToThePressAndEveryChangeGoesThroughSetValue)
{
    struct Followed : CVerticalSlider {
        using CVerticalSlider::CVerticalSlider;
        void setValue(float value) override
        {
            CVerticalSlider::setValue(value);
            ++calls;
        }
        int calls = 0;
    };
    const auto& slider = add<Followed>(104, 124, strip(1, {30, 4}), nullptr);
    // The handle centres on the press: y 111 less half of its 4 pixels is 5 below 104, a quarter
    // of the way down the 20, so the value is 0.75.
    user.drag({115, 111}, {115, 121});
    user.wheel(kMiddle, 5);
    user.click(kMiddle, kLButton | kControl);
    EXPECT_EQ(heard(), "[7 7=0.75 7=0.25 7] [7 7=0.3 7] [7 7=0.5 7]");
    EXPECT_EQ(slider.calls, 4);
}

TEST_F(Controls, MovieButtonTogglesFromItsStateAtThePressAndRevertsOutside)
{
    add<CMovieButton>(nullptr);
    user.mouseDown(kMiddle);
    // The bottom right corner already lies outside the button, so this restores the old 0. The
    // next move stays outside and reports nothing, and the release inside switches back to 1.
    user.mouseMove(kPlace.bottomRight());
    user.mouseMove({131, 115});
    user.mouseUp(kMiddle);
    EXPECT_EQ(heard(), "[7 7=1 7=0 7=1 7]");
    user.drag(kMiddle, {0, 0});
    EXPECT_EQ(heard(), "[7 7=0 7=1 7]");
    EXPECT_EQ(user.pixelAt(kMiddle), 0U);
}

TEST_F(Controls, KickButtonReportsOneOneAndOneZero)
{
    add<CKickButton>(strip(2)).setValue(1);
    user.mouseDown(kMiddle);
    user.mouseMove({0, 0});
    user.mouseUp(kMiddle);
    EXPECT_EQ(heard(), "[7 7=1 7=0 7]");

    VstFileSelect request{kVstFileSave, {"", "kvb"}, "Save", "~/a.kvb", {}};
    // The listener opens a dialog while the button is still inside its report of 1, so the button
    // has to finish its gesture without ever seeing the release.
    editor.onValue = [&](CControl& button) {
        if (button.getValue() == 1)
            editor.note("chose ", CFileSelector(&editor).run(request));
    };
    user.onFileDialog = [&](const os::FileDialog& dialog) {
        EXPECT_EQ(dialog.purpose, os::FileDialog::Purpose::Save);
        EXPECT_EQ(dialog.extension, "kvb");
        EXPECT_EQ(user.picture().at(kMiddle), 2U);
        user.mouseMove({-5, -5});
        return "b.kvb";
    };
    // The release goes to the dialog.
    user.mouseDown(kMiddle);
    EXPECT_EQ(heard(), "[7 7=1 chose 1 7=0 7]");
    EXPECT_EQ(request.returnPath, "b.kvb");
    EXPECT_EQ(user.pixelAt(kMiddle), 1U);
}

TEST_F(Controls, StripControlsShowTheImageThatAPressChooses)
{
    // The press position picks the value. 15 pixels into a 30 pixel switch is the second of three
    // positions, 0.5; with two positions over five images it is the second and last, 1, and shows
    // the fifth image.
    const struct {
        std::function<void()> make;
        CPoint press;
        std::uint32_t image;
        const char* log;
    } cases[] = {
        {[&] { add<COnOffButton>(strip(2)); }, kMiddle, 2, "[7 7=1 7]"},
        {[&] {
             add<COnOffButton>(strip(2, {30, 30}, true), kHorizontal);
         },
         kMiddle, 2, "[7 7=1 7]"},
        {[&] {
             add<CMovieButton>(40, strip(2, {30, 40}));
         },
         kMiddle, 2, "[7 7=1 7]"},
        {[&] { add<CVerticalSwitch>(strip(3)); }, {101, 115}, 2, "[7 7=0.5 7]"},
        {[&] { add<CVerticalSwitch>(5, 30, 2, strip(5)); }, {101, 115}, 5, "[7 7=1 7]"},
        {[&] {
             add<CHorizontalSwitch>(strip(3, {30, 30}, true));
         },
         {125, 101},
         3,
         "[7 7=1 7]"},
        {[&] { add<CHorizontalSwitch>(3, 30, 3, strip(3)); }, {115, 101}, 2, "[7 7=0.5 7]"},
        {[&] { add<CRockerSwitch>(strip(3)); }, {101, 125}, 1, "[7 7=-1 7=0 7]"},
        {[&] { add<CRockerSwitch>(strip(3), CPoint{}, kVertical); }, {101, 125}, 3, "[7 7=1 7=0 7]"},
        {[&] { add<CAnimKnob>(strip(5)).setValue(0.7f); }, kMiddle, 4, "[7 7]"},
        {[&] {
             // The offset of 60 skips two images, and 19 is held to the last of the two that
             // remain in use, the fourth in the strip.
             add<CMovieBitmap>(2, 30, strip(5), CPoint{0, 60}).setValue(19);
         },
         kMiddle, 4, ""},
        {[&] { add<CVerticalSwitch>(nullptr); }, kMiddle, 0, "[7 7]"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        frame().removeAll();
        each.make();
        user.mouseDown(each.press);
        // Looked at before the release, since a rocker goes back to 0 then.
        EXPECT_EQ(user.pictureOf(kPlace).pixels, std::vector<std::uint32_t>(900, each.image));
        user.mouseUp(each.press);
        EXPECT_EQ(heard(), each.log);
    }
}

TEST_F(Controls, SwitchStepsWithTheWheel)
{
    add<CVerticalSwitch>(strip(3));
    // Up moves towards 0, where the switch already is, so the first turn is silent. Then one notch
    // down gives 0.5, and five stop at 1.
    for (const int notches : {1, -1, -5})
        user.wheel(kMiddle, notches);
    EXPECT_EQ(heard(), "[7 7=0.5 7] [7 7=1 7]");
}

TEST_F(Controls, AnimationRunsBetweenTwoClicks)
{
    add<CAutoAnimation>(strip(3));
    user.click(kMiddle);
    // Each look finds the next image, wrapping from 3 to 1. The second click goes back to the
    // first image, where 3 was due.
    for (const std::uint32_t image : {2, 3, 1, 2})
        EXPECT_EQ(user.pixelAt(kMiddle), image);
    user.click(kMiddle);
    EXPECT_EQ(user.pixelAt(kMiddle), 1U);
}

TEST_F(Controls, MeterLightsWholeLeds)
{
    for (const int style : {kVertical, kHorizontal}) {
        frame().removeAll();
        addTo<CVuMeter>(frame(), kPlace, strip(1), nullptr, 3, style).setValue(0.4f);
        // 0.4 of 3 LEDs is 1.2, so one whole LED lights: 10 of the 30 rows or columns, 300 pixels.
        // Vertical fills from the bottom, horizontal from the left.
        EXPECT_EQ(std::ranges::count(user.pictureOf(kPlace).pixels, 1U), 300);
        EXPECT_EQ(user.pixelAt(style == kVertical ? CPoint{129, 129} : CPoint{100, 100}), 1U);
    }
}

TEST_F(Controls, DisplayPrintsItsValueAsALabelWould)
{
    constexpr CRect kBox{0, 0, 60, 16};
    addTo<CParamDisplay>(frame(), kBox).setValue(-1.257f);
    auto& label = addTo<CTextLabel>(frame(), kBox.movedBy({0, 20}));
    // Shows that the comparison can fail, while the label is still empty.
    EXPECT_NE(user.pictureOf(kBox), user.pictureOf(label.getViewSize()));
    label.setText("-1.26");
    EXPECT_EQ(user.pictureOf(kBox), user.pictureOf(label.getViewSize()));
    label.setText("-1.26");
    EXPECT_FALSE(label.isDirty());
}

TEST_F(Controls, SplashTakesAllInputUntilItIsDismissed)
{
    addTo<CKickButton>(frame(), {0, 0, 30, 30}, &editor, 1, nullptr);
    add<CSplashScreen>(strip(1), CRect{200, 200, 230, 230});
    user.click(kMiddle);
    EXPECT_EQ(user.pixelAt({200, 200}), 1U);
    // The press lands on the kick button beneath, whose tag 1 must not show up in the log.
    user.click({5, 5});
    EXPECT_EQ(user.pixelAt({200, 200}), 0U);
    EXPECT_EQ(heard(), "[7 7=1 7] [7 7=0 7]");

    user.click(kMiddle);
    EXPECT_TRUE(user.pressKey(os::Key::Escape));
    EXPECT_FALSE(user.pressKey(os::Key::Escape));
    user.click(kMiddle);
    // View 1 is the splash control, and removing it while it is open must take the modal view
    // along.
    frame().removeView(frame().getView(1));
    EXPECT_EQ(frame().getModalView(), nullptr);
    EXPECT_EQ(user.pixelAt({200, 200}), 0U);
}

TEST_F(Controls, TextFieldCommitsOnlyOnReturnAndEndsItsGestureOnce)
{
    auto& group = addTo<CViewContainer>(frame(), {10, 20, 300, 300});
    auto& text = addTo<CTextEdit>(group, kPlace, &editor, 7, "old");
    const std::function<void()> waysOut[] = {[&] { user.pressKey(os::Key::Escape); },
                                             [&] {
                                                 user.click({1, 1});
                                             },
                                             [&] { frame().setFocusView(nullptr); }};
    // Each way out drops the typed text and closes the gesture that the click opened, without
    // reporting a value.
    for (const auto& leave : waysOut) {
        user.click(text);
        ASSERT_TRUE(user.typeText("dropped"));
        user.mouseMove({2, 2});
        EXPECT_EQ(heard(), "[7");
        leave();
        EXPECT_EQ(heard(), "7]");
        EXPECT_FALSE(user.textField() || text.hasFocus() || text.wasReturnPressed());
        EXPECT_EQ(text.getText(), "old");
    }

    user.click(text);
    EXPECT_EQ(user.textField()->area, (CRect{110, 120, 140, 150}));
    EXPECT_EQ(user.textField()->text, "old");
    user.enterText("new");
    EXPECT_EQ(heard(), "[7 7=0 7]");
    EXPECT_EQ(text.getText(), "new");

    // 254 letters and a two-byte one make 255 characters in 256 bytes. The next letter is cut and
    // the last one stays whole.
    const std::string longest = std::string(254, 'a').append("\xc3\xa9");
    text.setText(longest + "b");
    EXPECT_EQ(text.getText(), longest);
}

TEST_F(Controls, MenuReportsEveryChoiceButNoCancel)
{
    auto& menu = add<COptionMenu>(strip(1), std::make_shared<CBitmap>(30, 30));
    for (const char* title : {"A", "-", "C"})
        menu.addEntry(title);
    // Inserted second, so C moves to index 3, behind the separator.
    menu.addEntry("B", 1);
    user.chooseInMenus("C");
    user.click(kMiddle);
    user.click(kMiddle, kRButton);
    EXPECT_EQ(heard(), "[7 7=3 7] [7 7=3 7]");
    EXPECT_EQ(user.menus.back().position, (CPoint{100, 130}));
    EXPECT_TRUE(user.menus.back().items[2].separator);

    user.onMenu = [&](const os::Menu&) {
        EXPECT_TRUE(menu.hasFocus());
        EXPECT_EQ(user.picture().at(kPlace.topLeft()), 0U);
        return std::nullopt;
    };
    user.click(kMiddle);
    EXPECT_EQ(heard(), "[7 7]");
    EXPECT_FALSE(menu.hasFocus());
    EXPECT_EQ(user.pixelAt(kPlace.topLeft()), 1U);

    user.onMenu = [&](const os::Menu&) {
        // The answer 0 names an entry that is gone by the time the menu returns, so no value is
        // reported.
        menu.removeAllEntry();
        return 0;
    };
    user.click(kMiddle);
    EXPECT_EQ(heard(), "[7 7]");
    EXPECT_EQ(menu.getValue(), 3);
}

TEST_F(Controls, MenuStyleChoosesTheCheckMarks)
{
    auto& menu = add<COptionMenu>();
    for (const char* title : {"A", "B", "C", "D"})
        menu.addEntry(title);
    menu.checkEntry(2, true);
    // Clears the mark on 2. Of the next two calls only the first takes effect, since the entries
    // are 0..3.
    menu.checkEntryAlone(0);
    menu.checkEntry(3, true);
    menu.checkEntry(4, true);
    menu.setValue(1);

    for (const auto& [style, expected] :
         {std::pair{0, "...."}, {kCheckStyle, ".x.."}, {kMultipleCheckStyle, "x..x"}}) {
        menu.setStyle(style);
        user.click(kMiddle);
        std::string marks;
        for (const os::MenuItem& item : user.menus.back().items)
            marks += item.checked ? 'x' : '.';
        EXPECT_EQ(marks, expected);
    }
}

} // namespace
} // namespace kelvanor::test
