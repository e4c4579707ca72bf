// Poses the real editor for each of its pictures in the manual. Run it in the repository's root.
//
// The scenes are written as tests for the sake of the fixtures: a new user's settings, a scripted mouse, and
// a clock that moves only when told, so that every run gives the same pixels.

#include "editor/controls/BankFiles.h"
#include "editor/controls/CBandButton.h"
#include "editor/controls/CEQKnob.h"
#include "editor/controls/CEQText.h"
#include "editor/controls/EQGraph.h"
#include "editor/controls/EditorRig.h"
#include "host/commands/DemoMusic.h"
#include "host/commands/PictureFile.h"

namespace kelvanor::test {
namespace {

class Scene : public PlugTest, protected EditorRig {
protected:
    void SetUp() override
    {
        plug.setSampleRate(static_cast<float>(music().format().sampleRate));
        plug.resume();
        ASSERT_FALSE(loadBank(plug, "examples/demo.kvb"));
        idle();
    }

    /// From the start, with the displays following, up to a beat on which the meter stands high.
    void playMusic()
    {
        constexpr int kTicks = 77;
        const int framesPerTick = music().format().sampleRate / 30;
        host::Sound sound = music();
        ASSERT_LE(kTicks * framesPerTick, sound.format().frames);
        for (int tick = 0; tick < kTicks; ++tick) {
            const auto block = sound.channelsFrom(std::int64_t{tick} * framesPerTick);
            plug.processReplacing(block.data(), block.data(), framesPerTick);
            idle();
        }
    }

    CPoint inGraph(double hz, double decibels) const
    {
        const EQGraph& graph = find<EQGraph>(kGUIEQGraph);
        return areaOf(graph).topLeft() + CPoint{static_cast<int>(graph.getAxes().xOf(hz)),
                                                static_cast<int>(graph.getAxes().yOf(decibels))};
    }

    void save(const std::string& name, std::optional<CRect> area = {})
    {
        idle();
        const os::headless::Picture shown = area ? pictureOf(*area) : picture();
        host::writePng("manual/pictures/" + name + ".png", {shown.size, shown.pixels});
    }

private:
    static const host::Sound& music()
    {
        static const host::Sound composed = host::composeDemoMusic();
        return composed;
    }
};

TEST_F(Scene, FullPage)
{
    playMusic();
    mouseMove(inGraph(seen(kBand4Frequency), seen(kBand4Gain)));
    save("editor");
}

/// Zoomed in on the notches of the hum filter, with both readouts.
TEST_F(Scene, GraphPage)
{
    showPage(1);
    chooseIn(kGUIPresetMenu, "007 - Mains hum 50 Hz");
    chooseSetting("Graph Readout", "Both");
    const CRect graph = areaOf(find(kGUIEQGraph));
    drag({graph.right - 4, graph.bottom - 2}, {inGraph(600, 0).x, graph.bottom - 2});
    playMusic();
    mouseMove(inGraph(110, 9));
    save("graph-page");
}

TEST_F(Scene, KnobsPage)
{
    showPage(2);
    chooseIn(kGUIPresetMenu, "004 - Kick drum punch");
    hover(find<CEQKnob>(kBand1Gain));
    save("knobs-page");
}

/// The columns with all that can be done to their look: links, a note name, other shapes, a band off.
TEST_F(Scene, Bands)
{
    click(find<CEQKnob>(kBand1Gain), kLButton | kControl | kAlt);
    click(find<CEQKnob>(kBand6Gain), kLButton | kControl | kAlt | kShift);
    click(find<CBandButton>(kBand5Bypass), kRButton);
    click(find<CBandButton>(kBand3Bypass));
    click(find<CEQText>(kBand2Frequency), kLButton | kControl | kShift);
    const CRect whole{0, 0, childSize().width, childSize().height};
    save("bands", CRect{0, areaOf(find(kGUIEQGraph)).bottom, whole.right, areaOf(find(kBypass)).top - 5});
}

TEST_F(Scene, SettingsTabs)
{
    constexpr std::array kTabs{"mouse", "graph", "analyser", "misc", "credits"};
    click(find<CKickButton>(kGUISetup));
    const CControl& content = find(kGUIPrefsChange);
    const int tabWidth = content.getWidth() / static_cast<int>(kTabs.size());
    for (int x = tabWidth / 2; const char* tab : kTabs) {
        click(inPanel({std::exchange(x, x + tabWidth), 16}));
        save(std::string("settings-") + tab, areaOf(*content.getParentView()));
    }
}

} // namespace
} // namespace kelvanor::test
