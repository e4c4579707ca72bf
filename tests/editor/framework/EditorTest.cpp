/*
 * Drives whole editors through a simulated host window and checks what the user would see and what
 * the effect hears. EditorFixture supplies the editor, the host and the effect; a test opens a
 * layout or the generic view, sends it mouse, wheel, key or text input, then reads back pixels and
 * the effect's log. In that log <13 begins a gesture on parameter 13, 13=0.75 sets a value and 13>
 * ends it. takeLog also empties the log, so an expectation covers just what came since the last
 * call.
 */
#include "editor/framework/TestEditor.h"

#include "editor/framework/BitmapCache.h"
#include "platform/gui/COptionMenu.h"
#include "platform/os/Cursor.h"
#include "platform/os/headless/MessageLoop.h"

#include <algorithm>
#include <climits>

namespace kelvanor::test {
namespace {

using os::headless::isCursorVisible;

constexpr std::uint32_t kColourBits = 0xFFFFFF;
const std::string kDial = "<Dial x=10 y=10 width=30 height=20 tag=p1 />";
constexpr CPoint kOnDial{20, 20};

// Cuts area, in the bitmap's own coordinates, out of a cached bitmap and drops the alpha byte, so
// that the result can be compared with pixels read from the window.
std::vector<std::uint32_t> pixelsOfBitmap(int id, const CRect& area)
{
    std::vector<std::uint32_t> pixels;
    for (int y = area.top; y < area.bottom; ++y)
        for (const Pixel pixel : getCachedBitmap(id)->getRow(y).subspan(area.left, area.width()))
            pixels.push_back(pixel & kColourBits);
    return pixels;
}

class GenericView : public EditorFixture {
protected:
    // The cell of parameter 13: the second of the second row.
    static constexpr CPoint kDialCentre{80, 140};
    static constexpr CPoint kOnText{80, 175};
    static constexpr CRect kText{60, 170, 100, 180};

    void SetUp() override
    {
        effect.names = {"Frequency low", "Frequency of all", "Gain.", "Gain"};
        editor.openGeneric(host.handle(), kFontBitmap);
    }
};

TEST_F(GenericView, HasACellForEachParameterWithTextsThatFit)
{
    // Each parameter has three controls, one after the other in the list, and the third shows its
    // value, which is why 3 * 13 + 2 finds that of parameter 13 further down.
    EXPECT_EQ(editor.getNumControls(), 3 * TestEffect::kParameters);
    EXPECT_EQ(editor.findControl(11)->getViewSize(), (CRect{560, 10, 600, 20}));

    const auto name = [this](int cell) { return pixelsIn(CRect{10, 10, 50, 20}.movedBy({50 * cell, 0})); };
    EXPECT_EQ(name(0), name(1)) << "cut from the end";
    EXPECT_EQ(name(2), name(3)) << "without the full stop";
    EXPECT_NE(name(0), name(3));
}

TEST_F(GenericView, DialPointsAtItsValue)
{
    const std::pair<float, CPoint> pointers[] = {{0, {-8, 8}}, {0.5, {0, -11}}, {1, {8, 8}}};
    for (const auto& [value, unused] : pointers) {
        editor.setParameter(13, value);
        for (const auto& [litAt, place] : pointers)
            EXPECT_EQ((host.pixelAt(kDialCentre + place) & 0xFF) > 128, litAt == value)
                << value << " " << litAt;
    }
}

TEST_F(GenericView, DialIsDraggedWheeledAndReset)
{
    const auto textAtFirst = pixelsIn(kText);
    // Moving 50 up adds 50 / 200 to the 0.5 at opening, and each notch of the wheel is worth 0.01.
    host.drag(kDialCentre, kDialCentre + CPoint{0, -50});
    EXPECT_EQ(effect.takeLog(), "<13 13=0.75 13>");
    EXPECT_NE(pixelsIn(kText), textAtFirst);

    host.wheel(kDialCentre, -2);
    EXPECT_EQ(effect.takeLog(), "<13 13=0.73 13>");

    host.click(kDialCentre, kLButton | kControl);
    EXPECT_EQ(effect.takeLog(), "<13 13=0.50 13>") << "back to the value at opening";
    EXPECT_EQ(pixelsIn(kText), textAtFirst);
}

TEST_F(GenericView, TypedValueArrivesInsideItsGesture)
{
    // The rows build on each other: the second and third expect the 0.250 that the first entered.
    // A field left without Return still closes its gesture, with no value in it; too large a
    // number is held at 1, and one that is no number becomes 0.
    const struct {
        const char* typed;
        os::TextFieldEnd end;
        const char* heard;
        const char* shown;
    } cases[] = {
        {"0.25", os::TextFieldEnd::Return, "<13 13=0.25 13>", "0.250"},
        {"0.9", os::TextFieldEnd::Escape, "<13 13>", "0.250"},
        {"0.9", os::TextFieldEnd::FocusLost, "<13 13>", "0.250"},
        {"1e999", os::TextFieldEnd::Return, "<13 13=1.00 13>", "1.000"},
        {"nan", os::TextFieldEnd::Return, "<13 13=0.00 13>", "0.000"},
    };
    for (const auto& [typed, end, heard, shown] : cases) {
        host.click(kOnText);
        ASSERT_TRUE(host.textField());
        EXPECT_EQ(host.textField()->text, effect.getParameterDisplay(13));
        host.enterText(typed, end);
        EXPECT_EQ(effect.takeLog(), heard) << typed;
        EXPECT_EQ(dynamic_cast<CText&>(*editor.getControl(3 * 13 + 2)).getText(), shown);
    }

    host.click(kOnText, kRButton);
    EXPECT_FALSE(host.textField());
    host.click(kOnText);
    host.typeText("0.7");
    // This lands on the value of parameter 14, one cell to the right, so the log ends with a
    // gesture that is still open.
    host.click(kOnText + CPoint{50, 0});
    EXPECT_EQ(effect.takeLog(), "<13 13> <14") << "a click on the next text leaves the first as it was";
}

using Pages = EditorFixture;

TEST_F(Pages, OfOneTagFormASwitchAndHiddenOnesLetClicksThrough)
{
    std::string elements = "<CKickButton width=50 height=50 tag=p3 />";
    // append(page, 1) takes just the first character, so the button on page 1 has the tag p1 and
    // the log shows which page got the click. The large button p3 comes first in the layout and
    // lies beneath all of them.
    for (const char* page : {"0 background=201", "1 background=211", "2 background=300"})
        elements.append("<nPage width=50 height=50 tag=p9 n=")
            .append(page)
            .append("><CKickButton width=9 height=9 tag=p")
            .append(page, 1)
            .append(" /></nPage>");
    open(elements);

    constexpr CRect kArea{0, 0, 50, 50};
    EXPECT_EQ(pixelsIn(kArea), pixelsOfBitmap(201, kArea));
    editor.setParameter(9, 1);
    EXPECT_EQ(pixelsIn(kArea), pixelsOfBitmap(211, kArea));
    host.click({5, 5});
    EXPECT_EQ(effect.takeLog(), "<1 1=1.00 1=0.00 1>");

    // No page has the number 1.5, so all are hidden and the click falls through to p3.
    editor.setParameter(9, 1.5);
    EXPECT_EQ(host.pixelAt({20, 20}), 0u);
    host.click({5, 5});
    EXPECT_EQ(effect.takeLog(), "<3 3=1.00 3=0.00 3>");
}

TEST_F(Pages, AreDraggedByTheirGroundAndStayInside)
{
    open("<CKnob width=760 height=630 tag=p2 /><nDraggablePage x=100 y=100 width=200 height=100 "
         "background=300>" +
         kDial + "</nDraggablePage>");
    const CView& page = *editor.getFrame()->getView(1);
    const auto atFirst = picture();

    // Starts on the dial, which turns by 20 / 200 while the page stays put; the later drags start
    // on bare page and move it.
    host.drag({120, 120}, {120, 100});
    EXPECT_EQ(effect.takeLog(), "<1 1=0.10 1>");
    host.wheel({250, 150}, 1);
    // The move of -750 is cut off at the window's left edge, while the 20 down is kept.
    host.drag({250, 150}, {-500, 170});
    EXPECT_EQ(page.getViewSize(), (CRect{0, 120, 200, 220}));
    host.drag({150, 170}, {5000, 5000});
    EXPECT_EQ(page.getViewSize(), (CRect{560, 530, 760, 630}));
    host.mouseMove({600, 600});
    EXPECT_EQ(effect.takeLog(), "") << "nothing reaches the knob beneath";

    // Moves the page by -460 and -430, from 560, 530 back to 100, 100, so that with the dial at 0
    // the picture must equal the first one.
    host.drag({700, 600}, {240, 170});
    editor.setParameter(1, 0);
    EXPECT_TRUE(picture() == atFirst) << "it leaves no trail";
}

TEST_F(Pages, SheetLightsUpForItsBandAndTurnsItsFirstControl)
{
    open("<nPage x=3 y=2 width=700 height=600 background=201><nCGViewContainer x=7 y=8 width=600 height=500>"
         "<Sheet x=90 y=330 width=68 height=90 tag=p9 n=2 background=211>" +
         kDial + "<Dial x=10 y=70 width=30 height=20 tag=p2 /></Sheet></nCGViewContainer></nPage>");
    constexpr CRect kGround{0, 30, 68, 70};
    constexpr CPoint kSheet{100, 340};
    // Unlit, the sheet lets the page's bitmap through at its place on the page, 7 + 90 and 8 +
    // 330. Lit, it shows its own bitmap, of which band n takes the 68 columns from n * 68.
    const auto unlit = pixelsOfBitmap(201, kGround.movedBy({97, 338}));
    const auto lit = pixelsOfBitmap(211, kGround.movedBy({2 * 68, 0}));
    for (const auto& [band, ground] : {std::pair{0, unlit}, {2, lit}, {-1, unlit}}) {
        editor.setParameter(9, static_cast<float>(band));
        EXPECT_EQ(pixelsIn(kGround.movedBy(kSheet)), ground) << band;
    }

    const CView& second = *editor.findControl(2);
    CDIB under(second.getViewSize());
    // The control gets the part of the lit bitmap that lies behind it, though the sheet is unlit
    // now: row 5 of a dial at 10, 70 is row 75 of the bitmap.
    dynamic_cast<nHighlightSheet&>(*second.getParentView()).copyLitBackground(second, under);
    EXPECT_TRUE(
        std::ranges::equal(under.getRow(5), getCachedBitmap(211)->getRow(75).subspan(2 * 68 + 10, 30)));

    host.wheel(kSheet + CPoint{60, 50}, 3);
    host.wheel(kSheet + CPoint{20, 80}, 1);
    EXPECT_EQ(effect.takeLog(), "<1 1=0.03 1> <2 2=0.01 2>");
}

using Editor = EditorFixture;

TEST_F(Editor, HighlightsOutliveLayoutsAndTakeAnyColourNumber)
{
    editor.setControlHighlight(1, true, kHighlightRed);
    open(kDial);
    // The ring leaves out the last column and row of the 30 by 20 dial, so its corner is at 38, 28
    // and not at 39, 29.
    for (const CPoint corner : {CPoint{10, 10}, {38, 10}, {38, 28}, {10, 28}})
        EXPECT_EQ(host.pixelAt(corner), 0xFF0000u);
    EXPECT_EQ(host.pixelAt({39, 29}), 0u);

    // The colours repeat every 5 numbers, below zero as well: -2 is 3 - 5 and so yellow, and
    // INT_MAX leaves 2, which is green.
    for (const auto& [number, colour] : {std::pair{1, 0x0000FFu},
                                         {2, 0x00FF00u},
                                         {3, 0xFFFF00u},
                                         {5, 0xFF0000u},
                                         {-2, 0xFFFF00u},
                                         {INT_MAX, 0x00FF00u},
                                         {INT_MIN, 0x00FF00u}}) {
        editor.setControlHighlight(1, true, number);
        EXPECT_EQ(host.pixelAt({10, 10}), colour) << number;
    }

    editor.setControlFocusHighlight(1, true, 3);
    EXPECT_EQ(host.pixelAt({11, 11}), 0xFF00FFu);
    editor.setControlHighlight(1, false, 0);
    editor.replaceLayout(kDial);
    EXPECT_EQ(host.pixelAt({10, 10}), 0u);
}

TEST_F(Editor, OffersPressesOnTaggedControlsToTheHost)
{
    struct Adapter : iVSTFrameCallbackInterface {
        std::intptr_t hostRequest(int request, std::intptr_t value) override
        {
            clicked.push_back(request == kHostRequestParameterClick ? value : -99);
            return answer();
        }
        std::vector<std::intptr_t> clicked;
        // Has to be set before the first press, since calling an empty std::function throws.
        std::function<int()> answer;
    } adapter;
    editor.setHostCallback(&adapter);
    open(kDial + "<CParamDisplay x=100 width=20 height=20 />");

    adapter.answer = [] { return 1; };
    host.drag(kOnDial, {20, 0});
    host.click({105, 5});
    host.click({300, 300});
    EXPECT_EQ(effect.takeLog(), "");
    adapter.answer = [] { return 0; };
    host.drag(kOnDial, {20, 0});
    EXPECT_EQ(effect.takeLog(), "<1 1=0.10 1>");
    // The editor closes while the press is still being handled, and the drag must come to nothing.
    adapter.answer = [this] { return editor.close(), 0; };
    host.drag(kOnDial, {20, 0});
    EXPECT_EQ(effect.takeLog(), "");
    EXPECT_EQ(adapter.clicked, (std::vector<std::intptr_t>{1, 1, 1}));
}

TEST_F(Editor, KeepsTabFromItsViews)
{
    struct Typist : CView {
        using CView::CView;
        int onKeyDown(const VstKeyCode&) override { return 1; }
        int onKeyUp(const VstKeyCode&) override { return 1; }
    };
    open("");
    editor.getFrame()->addView(std::make_unique<Typist>(CRect{}))->takeFocus();
    for (const VirtualKey key : {VirtualKey::kTab, VirtualKey::kReturn}) {
        EXPECT_EQ(editor.onKeyDown({.virtualKey = key}), key != VirtualKey::kTab);
        EXPECT_EQ(editor.onKeyUp({.virtualKey = key}), key != VirtualKey::kTab);
    }
}

TEST_F(Editor, CursorHidesForADragAndComesBackWhereItBegan)
{
    open(kDial);
    auto& dial = *editor.findControl<HidingDial>(1);
    const CPoint start = os::headless::HostWindow::kOrigin + kOnDial;

    host.mouseDown(kOnDial);
    EXPECT_FALSE(isCursorVisible());
    // The cursor returns to where the press was, plus this shift with its fraction dropped; where
    // the button is let go doesn't matter.
    dial.moveSavedCursorPosition(2.5, 0);
    dial.setEnabled(false); // Too late for this drag.
    host.mouseUp({90, 90});
    EXPECT_TRUE(isCursorVisible());
    EXPECT_EQ(os::cursorPosition(), (start + CPoint{2, 0}));

    host.mouseDown(kOnDial);
    EXPECT_TRUE(isCursorVisible());
    host.mouseUp({20, 90});
    EXPECT_EQ(os::cursorPosition(), (start + CPoint{0, 70}));

    dial.setCursorVisible(false);
    editor.close();
    EXPECT_TRUE(isCursorVisible()) << "even if the control forgets";
}

TEST_F(Editor, WhateverInterruptsAnEditEndsItsGestureAndLeavesNothingDangling)
{
    const std::string layout = "<nPage width=300 height=99 tag=p9>" + kDial +
                               "<Text x=100 width=40 height=10 tag=p1 font=101 />"
                               "<COptionMenu x=200 width=40 height=10 tag=p1 /></nPage>";
    const std::pair<const char*, std::function<void()>> interruptions[] = {
        {"idle", [&] { editor.idle(); }},
        {"close", [&] { editor.close(); }},
        {"rebuild", [&] { editor.replaceLayout(layout); }},
        {"reopen", [&] { editor.openGeneric(host.handle(), kFontBitmap); }},
        {"remove", [&] { editor.getFrame()->removeAll(); }},
        {"hide", [&] { editor.setParameter(9, 1); }},
    };
    using Interruption = const std::function<void()>&;
    const std::pair<const char*, std::function<void(Interruption)>> edits[] = {
        {"between moves",
         [&](Interruption now) {
             host.mouseDown(kOnDial), now(), host.mouseUp({20, 0});
         }},
        {"inside a move",
         [&](Interruption now) {
             // onNextValue runs while the effect is receiving a value, so the control is
             // interrupted in the middle of its own call.
             effect.onNextValue = now, host.drag(kOnDial, {20, 0});
         }},
        {"inside the wheel", [&](Interruption now) { effect.onNextValue = now, host.wheel(kOnDial, 1); }},
        {"while typing",
         [&](Interruption now) {
             host.click({105, 5}), now(), host.enterText("1");
         }},
        {"inside Return",
         [&](Interruption now) {
             effect.onNextValue = now, host.click({105, 5}), host.enterText("1");
         }},
        {"inside a menu",
         [&](Interruption now) {
             // Control 3 is the menu, after the page, the dial and the text. The answer 0 picks
             // the entry once the interruption has run.
             dynamic_cast<COptionMenu&>(*editor.getControl(3)).addEntry("Only");
             host.onMenu = [&](const os::Menu&) { return now(), 0; };
             host.click({205, 5});
         }},
    };

    for (const auto& [when, edit] : edits)
        for (const auto& [what, interrupt] : interruptions) {
            SCOPED_TRACE(::testing::Message() << what << " " << when);
            open(layout);
            edit(interrupt);

            const std::string log = effect.takeLog();
            // The last '<' standing at position 0 means that there was one gesture and no second;
            // whether a value came through is left open.
            EXPECT_TRUE(log.starts_with("<1") && log.ends_with("1>") && log.rfind('<') == 0) << log;
            EXPECT_TRUE(isCursorVisible());
            for (int index = 0; index < editor.getNumControls(); ++index)
                EXPECT_FALSE(editor.getControl(index)->wasRemoved());
            editor.setParameter(1, 1);
            editor.idle();
        }
}

TEST(EditorLifetime, EndsCleanlyWithItsWindowStillOpen)
{
    const os::headless::Census before = os::headless::census();
    for (const CPoint press : {kOnDial, CPoint{105, 5}}) {
        // The order matters: locals are destroyed in reverse, so the effect and its editor go
        // first, while the window is still open.
        os::headless::HostWindow host;
        TestEffect effect;
        effect.editor().openWithLayout(host.handle(), "");
        effect.editor().replaceLayout(kDial + "<Text x=100 width=40 height=10 tag=p1 />");
        host.mouseDown(press);
        EXPECT_EQ(effect.takeLog(), "<1");
    }
    EXPECT_TRUE(isCursorVisible());
    EXPECT_EQ(os::headless::census(), before);
}

} // namespace
} // namespace kelvanor::test
