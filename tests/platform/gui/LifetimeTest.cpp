// Gestures balance, and nothing is destroyed under a running call. The second shows best under ASan.

#include "platform/gui/Panel.h"

#include "platform/gui/CFileSelector.h"
#include "platform/gui/CKnob.h"
#include "platform/gui/COptionMenu.h"
#include "platform/gui/CSlider.h"
#include "platform/gui/CSplashScreen.h"
#include "platform/gui/CTextEdit.h"
#include "platform/gui/Switches.h"
#include "platform/os/headless/MessageLoop.h"

#include <random>
#include <set>

namespace kelvanor::test {
namespace {

/// Changes its tag in mid-drag, begins gestures that it never ends, and ends some that it never began.
class CarelessKnob : public CKnob {
public:
    CarelessKnob(const CRect& size, PanelEditor* owner, int tag) : CKnob(size, owner, tag), editor(*owner) {}

    // After the knob's own begin come an end for 30 that was never begun, two begins for 20, and a
    // new tag while the gesture is open. From tag 7 the log must read "[7 [20", and although 7 ^ 8
    // = 15, the later end must still say 7.
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override
    {
        const CMouseEventResult result = CKnob::onMouseDown(where, buttons);
        getFrame()->endEdit(30);
        getFrame()->beginEdit(20);
        getFrame()->beginEdit(20);
        setTag(getTag() ^ 8);
        return result;
    }
    // Does not call the base method. The first endEdit closes the knob's gesture; the second finds
    // nothing to close and must not be logged. Gesture 20 is not ended here, so its end has to
    // come from elsewhere.
    CMouseEventResult onMouseUp(CPoint /*where*/, Buttons /*buttons*/) override
    {
        editor.note("up");
        endEdit();
        endEdit();
        return kMouseEventHandled;
    }

private:
    PanelEditor& editor;
};

class Lifetime : public Panel {
protected:
    // Gives a round a fresh frame, even if the last one closed the editor. Capture is dropped
    // first so that an unfinished drag ends before the new frame comes, and heard() throws away
    // what that logged.
    void reopen()
    {
        user.loseCapture();
        user.open();
        heard();
    }

    // Three ways to take a view away while its code may be running: empty the frame, close the
    // editor, or open it again and so replace the frame.
    const std::function<void()> upheavals[3] = {[this] { frame().removeAll(); }, [this] { editor.close(); },
                                                [this] { user.open(); }};
};

TEST_F(Lifetime, HoweverADragEndsItGetsOneReleaseAndItsGesturesOneEnd)
{
    std::vector<std::function<void()>> endings(std::begin(upheavals), std::end(upheavals));
    // This ending and the two below leave the view in its frame and stop only the drag.
    endings.emplace_back([this] { user.mouseUp(kMiddle); });
    endings.emplace_back([this] { user.loseCapture(); });
    endings.emplace_back([this] { frame().showAlert({"Title", "Message"}); });
    for (const auto& end : endings) {
        SCOPED_TRACE(&end - endings.data());
        reopen();
        addTo<CarelessKnob>(addTo<CViewContainer>(frame(), frame().getSize()), kPlace, &editor, 7);
        user.mouseDown(kMiddle);
        EXPECT_EQ(heard(), "[7 [20");
        end();
        EXPECT_EQ(heard(), "up 7] 20]");
        // The drag is over by now, so a further release must not produce a second "up".
        user.mouseUp({0, 0});
        EXPECT_EQ(heard(), "");
    }
}

TEST_F(Lifetime, GesturesNestAndNeedNoListener)
{
    addTo<CKnob>(frame(), kPlace, nullptr, 7);
    addTo<CKnob>(frame(), {0, 0, 30, 30}, &editor, 7);
    addTo<CarelessKnob>(frame(), {50, 0, 80, 30}, &editor, 1);
    // The press opens 7. The wheel on the same knob nests inside it, and the new value goes
    // unreported for want of a listener. The second knob shares tag 7, so its step logs "7=0.01"
    // but no second "[7".
    user.mouseDown(kMiddle);
    user.wheel(kMiddle, 1);
    user.wheel({5, 5}, 1);
    EXPECT_EQ(heard(), "[7 7=0.01");
    user.mouseUp(kMiddle);
    // A Control click sets 0.5 in a gesture of its own and asks for no release, so no "up"
    // follows. Gesture 20 is ended all the same.
    user.click({55, 5}, kLButton | kControl);
    EXPECT_EQ(heard(), "7] [1 1=0.5 1] [20 20]");
}

TEST_F(Lifetime, AListenerMayRemoveOrCloseEverything)
{
    user.chooseInMenus("A");
    // Pairs a way to make a control report with the log it must leave: one report inside one
    // gesture, although the listener takes the control away during that report.
    const std::pair<std::function<void()>, const char*> uses[] = {
        {[&] {
             user.dragBy(add<CKnob>(), {100, 0});
         },
         "[7 7=0.5 7]"},
        {[&] { user.wheel(add<CKnob>(), 1); }, "[7 7=0.01 7]"},
        {[&] { user.click(add<CKickButton>(nullptr)); }, "[7 7=1 7]"},
        {[&] { user.click(add<CSplashScreen>(nullptr, kPlace)); }, "[7 7=1 7]"},
        {[&] { user.click(add<CTextEdit>()), user.enterText("a"); }, "[7 7=0 7]"},
        {[&] { add<COptionMenu>().addEntry("A"), user.click(kMiddle); }, "[7 7=0 7]"}};
    for (const auto& upheaval : upheavals) {
        for (const auto& [use, expected] : uses) {
            reopen();
            // Runs in the middle of the control's own event code. The control and its frame must
            // both outlive the call, as they are still used after the upheaval, when the editor
            // may hold another frame or none.
            editor.onValue = [&](CControl& control) {
                upheaval();
                EXPECT_TRUE(control.wasRemoved());
                control.getFrame()->invalid();
            };
            use();
            EXPECT_EQ(heard(), expected);
        }
    }
}

TEST_F(Lifetime, AViewThatGoesDuringItsOwnPressStillGetsTheRelease)
{
    editor.setKnobMode(kCircularMode);
    add<CarelessKnob>();
    editor.onValue = [&](CControl&) { editor.close(); };
    // In circular mode the press itself sets the value, and straight above the centre is 0.5. The
    // report closes the editor, which ends gesture 7 while onMouseDown is still running. The begin
    // of 20 that follows is not logged, and the release comes once the press is over.
    user.mouseDown(kMiddle - CPoint{0, 5});
    EXPECT_EQ(heard(), "[7 7=0.5 7] up");
}

TEST_F(Lifetime, AMenuOrTextFieldWhoseViewGoesReportsNothing)
{
    for (const auto& upheaval : upheavals) {
        reopen();
        // Its count shows when the menu view dies: 2 while the view holds a share, 1 when only
        // this variable is left.
        const SharedBitmap bitmap = strip(1);
        add<COptionMenu>(bitmap).addEntry("A");
        user.onMenu = [&](const os::Menu&) {
            upheaval();
            user.idle();
            EXPECT_EQ(bitmap.use_count(), 2) << "the menu is still running";
            // Picks entry 0, a choice that must go unreported because its view has just been
            // removed.
            return 0;
        };
        user.click(kMiddle);
        EXPECT_EQ(heard(), "[7 7]");
        EXPECT_EQ(bitmap.use_count(), 1);

        reopen();
        user.click(add<CTextEdit>());
        upheaval();
        // The field went with its view, so there is nothing to type into, and the gesture begun by
        // the click has been ended.
        EXPECT_FALSE(user.enterText("late"));
        EXPECT_EQ(heard(), "[7 7]");
    }
}

TEST_F(Lifetime, TheEditorItselfMayGoInsideADialog)
{
    // Taken before the editor exists, so equality at the end shows that it left none of the
    // counted objects behind.
    const os::headless::Census before = os::headless::census();
    os::headless::HostWindow window;
    auto doomed = std::make_unique<PanelEditor>();
    // Stands outside the editor, as the code of a member function would.
    struct Loader : CControlListener {
        void valueChanged(CControl& control) override
        {
            VstFileSelect request;
            // The editor is destroyed while run() waits for the dialog. The chosen file must then
            // be dropped and the answer be 0.
            answers.push_back(CFileSelector(control.getFrame()->getEditor()).run(request));
        }
        std::vector<int> answers;
    } loader;
    doomed->open(window.handle());
    addTo<CKickButton>(*doomed->getFrame(), kPlace, &loader, 7, nullptr);
    window.onFileDialog = [&](const os::FileDialog&) {
        doomed.reset();
        return "late.kvb";
    };
    window.click(kMiddle);
    EXPECT_EQ(loader.answers, std::vector{0});
    EXPECT_EQ(os::headless::census(), before);
}

/// Random input on a row of controls, with upheavals from inside reports, menus and alerts.
class Storm : public Lifetime {
protected:
    // Gives 0 to limit - 1, so the limit must be above 0.
    int below(int limit) { return static_cast<int>(random() % limit); }

    void fill()
    {
        auto& group = addTo<CViewContainer>(frame(), {5, 5, 400, 100});
        int x = 0;
        // Steps of 25 for controls 30 wide make neighbours overlap by 5. Tags 1 and 4 each sit on
        // more than one control, so gestures of different controls can meet on one tag.
        const auto next = [&] { return CRect{0, 0, 30, 30}.movedBy({x += 25, 0}); };
        addTo<CKnob>(group, next(), &editor, 1);
        addTo<CarelessKnob>(group, next(), &editor, 2);
        addTo<CSlider>(group, next(), &editor, 1, CPoint{}, 30, nullptr, nullptr);
        addTo<CKickButton>(group, next(), &editor, 3, nullptr);
        addTo<CMovieButton>(group, next(), &editor, 4, nullptr);
        addTo<CRockerSwitch>(group, next(), &editor, 4, nullptr);
        addTo<CTextEdit>(group, next(), &editor, 1);
        addTo<COptionMenu>(group, next(), &editor, 5).addEntry("A");
        addTo<CSplashScreen>(group, next(), &editor, 6, nullptr, kPlace);
    }

    // Acts on about one call in 12, and not without a frame. The exchange has to stay last in the
    // condition: evaluated earlier, it would set the flag on a call that then returns, and nothing
    // would clear it.
    void perhapsDisturb()
    {
        // One at a time: a disturbance ends drags, whose reports would start the next without end.
        if (!editor.getFrame() || below(12) != 0 || std::exchange(disturbing, true))
            return;
        // May be null, since an earlier upheaval can have emptied the frame. Kinds 4 and 5 then do
        // nothing.
        auto* const group = dynamic_cast<CViewContainer*>(frame().getView(0));
        const int kind = below(6);
        if (kind < 3)
            upheavals[kind]();
        else if (kind == 3)
            frame().showAlert({});
        else if (group)
            group->removeView(group->getView(below(9)));
        disturbing = false;
    }

    void act()
    {
        constexpr Buttons kModifiers[] = {0, 0, 0, kShift, kControl, kAlt};
        // x runs from 0 to 279 and y from -3 to 41, while a full row of controls covers x 30 to
        // 260 and y 5 to 35 in the frame, so some events miss it.
        const CPoint where{below(280), below(45) - 3};
        const Buttons modifiers = kModifiers[below(6)];
        const Buttons button = below(5) ? kLButton : kRButton;
        const std::function<void()> actions[] = {[&] { user.mouseDown(where, button | modifiers); },
                                                 [&] { user.mouseUp(where, button | modifiers); },
                                                 [&] { user.click(where, button | modifiers); },
                                                 [&] { user.mouseMove(where, modifiers); },
                                                 [&] { user.wheel(where, below(5) - 2, modifiers); },
                                                 [&] { user.pressKey(os::Key::Return); },
                                                 [&] { below(8) ? perhapsDisturb() : user.loseCapture(); }};
        actions[below(7)]();
    }

    // The fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937 random{3};
    bool disturbing = false;
};

TEST_F(Storm, LeavesEveryTagWithBeginsAndEndsByTurns)
{
    editor.onValue = [this](CControl&) { perhapsDisturb(); };
    user.onMenu = [this](const os::Menu&) {
        perhapsDisturb();
        return 0;
    };
    for (int event = 0; event < 20000; ++event) {
        // The last event may have closed the editor, and frame() below needs one that is open.
        if (!editor.getFrame())
            user.open();
        if (frame().getNbViews() == 0)
            fill();
        act();
        if (event % 50 == 0)
            user.idle();
    }
    // Ends gestures that the loop left open in mid-drag; otherwise the set below might not end up
    // empty.
    editor.close();

    std::set<int> open;
    int gestures = 0;
    std::istringstream words(heard());
    // "[20" must add a tag that is not open, and "20]" must take out one that is; stoi stops at
    // the bracket. Words such as "1=0.5" and "up" are passed over.
    for (std::string word; words >> word;) {
        if (word.front() == '[') {
            ASSERT_TRUE(open.insert(std::stoi(word.substr(1))).second) << word;
            ++gestures;
        } else if (word.back() == ']') {
            ASSERT_EQ(open.erase(std::stoi(word)), 1U) << word;
        }
    }
    EXPECT_TRUE(open.empty());
    // Keeps the test from passing on a run in which hardly anything happened.
    EXPECT_GT(gestures, 2000);
}

} // namespace
} // namespace kelvanor::test
