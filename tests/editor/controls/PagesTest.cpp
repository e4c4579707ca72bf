// The window: its pages, its refresh, and what a saved state keeps of it.
#include "editor/controls/EditorRig.h"
#include "platform/gui/Buttons.h"

namespace kelvanor::test {
namespace {

// Drives the window through the rig as a user and a host would, then judges it by its size, its
// repainted areas, its gestures and the settings text in a saved state. Page switches come from
// clicks on tabs or from loaded states, and take hold by the next idle. Several tests depend on
// takeRepainted emptying its record, so they idle and call it once to discard old damage before
// they measure.
class Pages : public PlugTest, protected EditorRig {
protected:
    // Prints the settings object without white space, so tests compare it as one string, key order
    // included.
    std::string savedSettings(bool isPreset)
    {
        const JSONPtr root = parseJSON(unzipChunk(save(isPreset)).value_or(""));
        return printJSONUnformatted(*getJSONObjectItem(root.get(), "settings"));
    }

    bool showsPanel() const { return find(kGUIPrefsChange).getParentView()->isVisible(); }

    bool refreshesMeter()
    {
        // The first idle settles pending changes and takeRepainted drops them, so the second shows
        // only what the refresh repaints by itself.
        idle();
        takeRepainted();
        idle();
        return !takeRepainted().empty();
    }
};

TEST_F(Pages, EachTabBringsItsPageWhateverTheHostDoesWhileItResizes)
{
    for (const auto& [page, height] : {std::pair{1, 472}, {2, 329}, {0, 630}}) {
        std::vector<int> requested;
        // The host idles from within the resize call. The list must still hold a single height, so
        // the nested idle must not ask for the size again.
        onResize = [&] {
            requested.push_back(editor.getRect()->bottom);
            idle();
        };
        showPage(page);
        EXPECT_EQ(requested, std::vector{height});
        EXPECT_EQ(childSize(), (os::Size{760, height}));
    }

    // Here the host closes the window from within the resize that the page switch asked for.
    onResize = [&] { editor.close(); };
    showPage(1);
    EXPECT_FALSE(hasChild());
}

TEST_F(Pages, APressOnATabThatIsNotFinishedThereStaysOnThePage)
{
    showPage(2);
    // The button goes down on the tab and comes up 100 pixels lower, outside it, so page 2 keeps
    // its height of 329.
    dragBy(find(kGUIPageChange, 1), {0, 100});
    idle();
    EXPECT_EQ(childSize().height, 329);

    mouseDown(centreOf(find(kGUIPageChange, 1)));
    loseCapture();
    idle();
    EXPECT_EQ(childSize().height, 329);
}

TEST_F(Pages, ASwitchEndsADragAndAnOpenField)
{
    mouseDown(centreOf(find(kBand1Q)));
    load(R"({"AB": [], "settings": {"currentPage": 1}})");
    idle();
    // The drag's gesture must be closed by the switch itself, before the late mouse-up arrives for
    // a control that is no longer dragged.
    EXPECT_TRUE(gesturesAreWhole());
    mouseUp({5, 5});

    doubleClick(find(kBand1Q));
    ASSERT_TRUE(typeText("9"));
    load(R"({"AB": [], "settings": {"currentPage": 2}})");
    idle();
    EXPECT_FALSE(textField());
    EXPECT_TRUE(gesturesAreWhole());
    // The typed 9 is dropped with its field, not entered, so each parameter still has its default.
    EXPECT_EQ(liveValues(plug), normalizedValues(kParamDefaults));
}

TEST_F(Pages, TheRefreshRestsExactlyWhileThePanelShows)
{
    click(find<CKickButton>(kGUISetup));
    showPage(1);
    open();
    EXPECT_TRUE(showsPanel());
    EXPECT_FALSE(refreshesMeter());

    click(find(kGUISetup, 2));
    EXPECT_FALSE(showsPanel());
    EXPECT_TRUE(refreshesMeter());
    EXPECT_EQ(find<CKickButton>(kGUISetup).getValue(), 0);
}

TEST_F(Pages, AQuietTickRepaintsOnlyTheMeterAndItsReadout)
{
    const CRect meter = areaOf(find(kGUIVU));
    // One rectangle from the meter's top left to the readout's bottom right bounds what may be
    // repainted.
    const CRect both = CRect::between(meter.topLeft(), areaOf(find(kGUIMeterReadout)).bottomRight());
    dragBy(find(kBand1Gain), {0, 9});
    hover(find(kScale));
    idle(2);
    takeRepainted();

    for (const float level : {0.1f, 0.2f, 0.0f}) {
        play(level);
        idle();
        const auto areas = takeRepainted();
        EXPECT_FALSE(areas.empty());
        // An area equals its intersection with the bounds only if it lies wholly inside them.
        for (const CRect& area : areas)
            EXPECT_EQ(area.intersection(both), area);
    }

    set(kBand1Gain, 3);
    // This calls the editor directly, straight after the rig's idle, so too little time has passed
    // and even the changed gain must wait.
    editor.idle();
    EXPECT_TRUE(takeRepainted().empty()) << "a second idle in one thirtieth of a second";
}

TEST_F(Pages, WhatIsRepaintedPieceByPieceMatchesAFreshWindow)
{
    for (const int page : {0, 1, 2}) {
        showPage(page);
        // Spreads the values 0, 1/3, 2/3 and 1 over the parameters and shifts them by page:
        // parameter 0 gets 2/3 on page 2.
        for (int index = 0; index < kABBank; ++index)
            plug.setParameter(index, static_cast<float>((index + page) % 4) / 3);
        load(R"({"presets": [{"name": "From the host"}]})");
        hover(find(kBand3Gain));
        hover(find(kFShift));
        dragBy(find(kBand3Q), {0, -7});
        mouseMove({5, 5});
        const CRect all = CRect::of(childSize());
        const auto repainted = pictureOf(all);
        // Opening again draws the whole window at once, which gives the picture that the piecemeal
        // repaints must match.
        open();
        EXPECT_TRUE(pictureOf(all) == repainted) << "page " << page;
    }
}

TEST_F(Pages, AStateKeepsTheViewAndABankTheSelectionToo)
{
    const std::string view = R"("currentPage":2,"analyserState":true,"prePost":true})";
    const std::string bank = R"({"currentAB":3,"currentPreset":7,"lastAB":6,)" + view;
    editor.close();
    // The key is in capitals here but is saved in small letters, so loading must ignore its case.
    ASSERT_TRUE(load(R"({"AB": [], "SETTINGS": )" + bank + "}"));
    EXPECT_EQ(editor.getRect()->bottom, 329);
    EXPECT_EQ(savedSettings(false), bank);
    EXPECT_EQ(savedSettings(true), std::string("{").append(view));

    open();
    EXPECT_EQ(childSize().height, 329);
    EXPECT_EQ(editor.getTagValue(kGUIABMenu), 3);
    EXPECT_EQ(editor.getTagValue(kGUIPresetMenu), 7);

    // Values below, above and far beyond the range must each leave the current setting alone, and
    // the unknown key must not be saved.
    for (const char* wild : {"-1", "20", "1e99"}) {
        std::string settings = R"({"AB": [], "settings": {"other": 0)";
        for (const char* key : {"currentAB", "currentPreset", "lastAB", "currentPage"})
            settings.append(", \"").append(key).append("\": ").append(wild);
        ASSERT_TRUE(load(settings + "}}"));
        idle();
        EXPECT_EQ(savedSettings(false), bank) << wild;
    }

    ASSERT_TRUE(
        load(R"({"parameters": {}, "settings": {"lastAB": 0, "currentAB": 0, "prePost": false}})", true));
    // Only the last "true", that of prePost, turns false. The preset's lastAB and currentAB are
    // valid numbers, yet a preset must not move the selection.
    EXPECT_EQ(savedSettings(false), bank.substr(0, bank.rfind("true")) + "false}");
}

} // namespace
} // namespace kelvanor::test
