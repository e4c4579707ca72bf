/*
 * Exercises how a frame passes mouse, wheel, key and focus events to nested views, and how it
 * repaints them. The tests stack views in a group, drive them through the simulated user, then
 * compare the words that reached the editor's log. The group sits at (10, 20), so points in the
 * frame and points in the log differ by at least that much. Reading the log empties it, so an
 * expectation covers only what happened since the last reading. The paint tests look at pixels,
 * draw counts and repainted areas instead.
 */
#include "platform/gui/Panel.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CKnob.h"

namespace kelvanor::test {
namespace {

/// Notes its events in the editor's log, and covers what lies beneath it with a tenth of white.
class Probe : public CControl {
public:
    Probe(const CRect& size, PanelEditor* owner, int tag, CMouseEventResult result = kMouseEventHandled)
        : CControl(size, owner, tag), editor(*owner), answer(result)
    {}

    void draw(CDrawContext& context) override
    {
        context.setFillColor({255, 255, 255, 25});
        // Reaches far past the view, so only clipping keeps it inside. As the white is
        // translucent, a second coat without a fresh background would show as a lighter pixel.
        context.fillRect({-1000, -1000, 1000, 1000});
        ++draws;
    }
    CMouseEventResult onMouseDown(CPoint where, Buttons /*buttons*/) override { return note("down", where); }
    CMouseEventResult onMouseUp(CPoint where, Buttons /*buttons*/) override { return note("up", where); }
    CMouseEventResult onMouseMoved(CPoint where, Buttons buttons) override
    {
        // Without a button or notesHover the move is answered but not logged, so tests of presses
        // need not list hover moves.
        return buttons || notesHover ? note("move", where) : answer;
    }
    CMouseEventResult onMouseEntered(CPoint where, Buttons /*buttons*/) override
    {
        return notesHover ? note("enter", where) : answer;
    }
    CMouseEventResult onMouseExited(CPoint /*where*/, Buttons /*buttons*/) override
    {
        if (notesHover)
            editor.note(getTag(), "exit");
        return answer;
    }
    int onKeyDown(const VstKeyCode& key) override
    {
        // An equality, not a mask: Shift must be the only modifier, so a plain Up is refused.
        return key.virtualKey == VirtualKey::kUp && key.modifiers == kKeyShift;
    }
    void looseFocus() override { editor.note(getTag(), hasFocus() ? "still focused" : "unfocused"); }

    bool notesHover = false;
    int draws = 0;

private:
    CMouseEventResult note(const char* event, CPoint where)
    {
        editor.note(getTag(), event, where.x, ',', where.y);
        return answer;
    }

    PanelEditor& editor;
    CMouseEventResult answer;
};

class Frame : public Panel {
protected:
    CViewContainer& group = addTo<CViewContainer>(frame(), {10, 20, 300, 200});
    /// In the group, this is (100, 100).
    static constexpr CPoint kCorner{110, 120};
};

TEST_F(Frame, APressFallsThroughUntilAViewTakesItAndOnlyThatViewIsDragged)
{
    addTo<Probe>(group, kPlace, &editor, 1);
    addTo<Probe>(group, kPlace, &editor, 2);
    addTo<Probe>(group, kPlace, &editor, 3, kMouseEventNotHandled);
    addTo<Probe>(group, kPlace, &editor, 4).setVisible(false);
    addTo<Probe>(group, kPlace, &editor, 5).setMouseEnabled(false);
    // The shallow search stops at the group. The deep one skips 5, which takes no mouse, and 4,
    // which is hidden, and finds 3 at index 2, although 3 will refuse the press.
    EXPECT_EQ(frame().getViewAt(kCorner), &group);
    EXPECT_EQ(frame().getViewAt(kCorner, true), group.getView(2));

    // 3 refuses and 2 accepts, so 1 hears nothing. Frame point (-40, 500) less (10, 20) is (-50,
    // 480), far outside 2, which still gets the move and the release.
    user.drag(kCorner, {-40, 500});
    EXPECT_EQ(heard(), "3down100,100 2down100,100 2move-50,480 2up-50,480");

    addTo<Probe>(group, kPlace, &editor, 6, kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    user.drag(kCorner, kCorner + CPoint{1, 1});
    EXPECT_EQ(heard(), "6down100,100");
}

TEST_F(Frame, ModifierClicksGoFirstToTheListener)
{
    addTo<Probe>(group, kPlace, &editor, 1);
    editor.takenModifiers = kLButton | kRButton;
    // Each of these shares a button with takenModifiers, so the listener's answer is non-zero and
    // the probe sees no press.
    for (const Buttons buttons : {kRButton, kLButton | kShift, kLButton | kControl, kLButton | kAlt})
        user.click(kCorner, buttons);
    EXPECT_EQ(heard(), "");

    // The listener would still take a left button here, yet the double click reaches the probe.
    // The right click does so only because the listener now answers 0.
    user.click(kCorner, kLButton | kDoubleClick);
    editor.takenModifiers = 0;
    user.click(kCorner, kRButton);
    EXPECT_EQ(heard(), "1down100,100 1up100,100 1down100,100 1up100,100");
}

TEST_F(Frame, HoverComesInPairsAndRestsDuringADrag)
{
    addTo<Probe>(group, kPlace, &editor, 1).notesHover = true;
    // Begins where 1 ends, at x = 130, so the drag finishes over 2. Even so, the exit and the
    // enter wait for the next move after the release.
    addTo<Probe>(group, kPlace.movedBy({30, 0}), &editor, 2).notesHover = true;
    user.drag(kCorner, kCorner + CPoint{30, 0});
    EXPECT_EQ(heard(), "1enter100,100 1move100,100 1down100,100 1move130,100 1up130,100");
    user.mouseMove(kCorner + CPoint{31, 0});
    user.mouseMove({-1, 0});
    EXPECT_EQ(heard(), "1exit 2enter131,100 2move131,100 2exit");

    user.mouseMove(kCorner);
    frame().removeAll();
    user.mouseMove({0, 0});
    EXPECT_EQ(heard(), "1enter100,100 1move100,100 1exit");
}

TEST_F(Frame, AHiddenContainerCannotKeepTheReleaseFromItsChild)
{
    // Its onMouseUp forwards nothing, so the child hears the release only if that is delivered
    // without going through this method.
    struct Inert : CViewContainer {
        using CViewContainer::CViewContainer;
        CMouseEventResult onMouseUp(CPoint /*where*/, Buttons /*buttons*/) override
        {
            return kMouseEventNotHandled;
        }
    };
    addTo<Probe>(addTo<Inert>(group, {5, 5, 200, 200}), kPlace, &editor, 1);
    user.click(kCorner + CPoint{5, 5});
    EXPECT_EQ(heard(), "1down100,100 1up100,100");
}

TEST_F(Frame, TheWheelPassesViewsThatRefuseItButNotAPanel)
{
    addTo<CKnob>(group, kPlace, &editor, 1);
    addTo<Probe>(group, kPlace, &editor, 2).notesHover = true;
    user.wheel(kCorner, 1);
    // This call carries no position, yet it reaches the same knob. A step is worth 0.01, so 0.01 +
    // 0.02 gives 0.03.
    EXPECT_TRUE(editor.onWheel(2));
    EXPECT_EQ(heard(), "2enter100,100 2move100,100 [1 1=0.01 1] [1 1=0.03 1]");

    addTo<CViewContainer>(group, kPlace, strip(1));
    user.wheel(kCorner + CPoint{1, 1}, 1);
    EXPECT_EQ(heard(), "2exit");
}

TEST_F(Frame, AStandInGetsTheWheelAtAPointOfItsOwn)
{
    struct Sheet : CViewContainer {
        using CViewContainer::CViewContainer;
        CView* getViewAt(CPoint /*where*/, bool /*deep*/) const override { return getView(0); }
    };
    struct Strict : CKnob {
        using CKnob::CKnob;
        using CKnob::onWheel;
        bool onWheel(CPoint where, float distance, Buttons buttons) override
        {
            return getViewSize().contains(where) && CKnob::onWheel(where, distance, buttons);
        }
    };
    addTo<Strict>(addTo<Sheet>(group, {50, 10, 200, 150}), kPlace, &editor, 1);
    // In the sheet this is (5, 5), outside the knob's area. Strict refuses such a point, so the
    // logged gesture shows that it was handed one inside its own area.
    user.wheel({65, 35}, 1);
    EXPECT_EQ(heard(), "[1 1=0.01 1]");
}

TEST_F(Frame, AViewOutsideTheTreeHasFocusAndKeysUntilAClickElsewhere)
{
    CView& carrier = addTo<CView>(group, kPlace);
    // Attached to the group but never added to it, so the group does not own it. As a local it is
    // destroyed before the frame, and it has lost the focus by then.
    Probe embedded(kPlace, &editor, 1);
    embedded.attached(&group);
    embedded.takeFocus();
    EXPECT_TRUE(user.pressKey(os::Key::Up, kShift));
    EXPECT_FALSE(user.pressKey(os::Key::Up));
    user.click({1, 1});
    EXPECT_EQ(heard(), "1unfocused");
    EXPECT_FALSE(user.pressKey(os::Key::Up, kShift));

    embedded.takeFocus();
    group.removeView(&carrier);
    EXPECT_EQ(heard(), "1unfocused");
}

TEST_F(Frame, AViewMayAddASiblingAsItIsAttached)
{
    struct Twin : CView {
        using CView::CView;
        void attached(CViewContainer* parent) override
        {
            CView::attached(parent);
            // May run while the parent is still going through its children, so the list can grow
            // under that walk. The newcomer has to be attached by the time addView returns.
            EXPECT_TRUE(parent->addView(std::make_unique<CView>(kPlace))->isAttached());
        }
    };
    auto late = std::make_unique<CViewContainer>(kPlace);
    // The container is not in the frame yet, so the twin is not attached and brings no sibling.
    // That happens when the group takes the container, and the count becomes 2.
    EXPECT_FALSE(addTo<Twin>(*late, kPlace).isAttached());
    EXPECT_EQ(group.addView(std::move(late))->getNbViews(), 2);
    addTo<Twin>(group, kPlace);
    EXPECT_EQ(group.getNbViews(), 3);
}

TEST_F(Frame, OnlyWhatIsDirtyIsRepaintedAndOnWhatLiesBeneath)
{
    group.setBackground(strip(2, {290, 110}));
    auto& changing = addTo<Probe>(group, kPlace, &editor, 1);
    const auto& still = addTo<Probe>(group, {0, 0, 20, 20}, &editor, 2);
    auto& overhanging = addTo<Probe>(group, {280, 0, 400, 20}, &editor, 3);
    user.idle();
    const os::headless::Picture first = user.picture();
    // A tenth of white over colour 1: 25 for red and green, and 26 for blue.
    EXPECT_EQ(first.at(kCorner), 0x19191aU);
    EXPECT_EQ(first.at(kCorner - CPoint{1, 0}), 1U);
    EXPECT_EQ(first.at(kCorner + CPoint{-1, 10}), 2U);
    EXPECT_EQ(first.at({300, 20}), 0U);
    user.takeRepainted();

    changing.setValue(19);
    overhanging.setDirty();
    // Three rounds may cost only one more draw, so the first has to clear the dirty mark.
    user.idle(3);
    EXPECT_EQ(changing.draws, 2);
    EXPECT_EQ(still.draws, 1);
    EXPECT_EQ(user.picture(), first);
    // The overhanging probe spans 280 to 400 in a group 290 wide, which leaves x 290 to 300 in the
    // frame.
    EXPECT_EQ(user.takeRepainted(), (std::vector<CRect>{{110, 120, 140, 150}, {290, 20, 300, 40}}));
    EXPECT_EQ(heard(), "");
}

TEST_F(Frame, MovingHidingAndRemovingLeaveNoTrace)
{
    const os::headless::Picture empty = user.picture();
    auto& view = addTo<CView>(group, kPlace, strip(1));
    EXPECT_EQ(user.pixelAt(kCorner), 1U);
    view.setViewSize(kPlace.movedBy({40, 0}));
    EXPECT_EQ(user.pixelAt(kCorner + CPoint{40, 0}), 1U);
    group.setVisible(false);
    EXPECT_EQ(user.picture(), empty);
    group.setVisible(true);
    EXPECT_NE(user.picture(), empty);
    group.removeView(&view);
    EXPECT_EQ(user.picture(), empty);

    frame().setSize(500, 100);
    addTo<CView>(frame(), {470, 70, 500, 100}, strip(1));
    EXPECT_EQ(user.pixelAt({499, 99}), 1U);
}

TEST_F(Frame, APartialRepaintDoesNotCleanAViewThatItOnlyTouches)
{
    auto& knob = addTo<CAnimKnob>(group, kPlace, &editor, 1, strip(2));
    user.idle();
    knob.setValue(1);
    frame().drawRect(CRect::between({}, kCorner + CPoint{2, 2}));
    // Only the knob's first 2 by 2 pixels lay in the drawn area. Its far corner must still turn to
    // colour 2, so the partial draw has to leave the knob dirty.
    EXPECT_EQ(user.pixelAt(kCorner + CPoint{29, 29}), 2U);
}

} // namespace
} // namespace kelvanor::test
