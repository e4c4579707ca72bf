// Each setting is chosen in the panel, and must then change what the user sees or hears. How the core and the
// graph interpret every option is tested with them.
#include "docs/NumberText.h"
#include "editor/controls/CEQSlider.h"
#include "editor/controls/EQGraph.h"
#include "editor/controls/EditorRig.h"
#include "platform/os/headless/MessageLoop.h"

namespace kelvanor::test {
namespace {

using Probe = std::string (*)(EditorRig&);

// Checks that each preference changes something a user can see or hear. A probe works a fresh rig
// and reduces what it finds to a short string, and the table pairs a setting and an option with
// the probe that reveals it. The main test runs each probe once at the defaults, then once per row
// with the option chosen, and compares the two strings. The settings store is shared by all rigs,
// so each row puts back the option it changed before the next begins. The last test covers stored
// values out of range and clicks in the panel itself.
std::string yesOrNo(bool answer)
{
    return answer ? "yes" : "no";
}

std::string textOf(EditorRig& rig, int tag)
{
    return rig.find<CEQText>(tag).getText();
}

// Puts as much as it can into one picture: a raised band, the analyser and the pointer over the
// graph. It serves the rows whose setting alters only the drawing.
std::string graphAndMeter(EditorRig& rig)
{
    rig.set(kBand3Gain, 9);
    rig.set(kBand3Frequency, 1000);
    rig.click(rig.find(kGUIAnalyser));
    rig.hover(rig.find(kGUIEQGraph));
    // The quieter sound follows the louder one, so settings for hold and decay have an earlier
    // peak to act on.
    for (const float level : {0.5f, 0.05f}) {
        rig.play(level, 4000 * level);
        rig.idle();
    }
    const auto pixels = rig.pictureOf({0, 30, 760, 331}).pixels;
    const std::string_view bytes(reinterpret_cast<const char*>(pixels.data()),
                                 pixels.size() * sizeof pixels[0]);
    // The hash only has to tell two pictures apart, so rows that use it give no expected text.
    return std::to_string(std::hash<std::string_view>()(bytes));
}

std::string analyserUnderGain(EditorRig& rig)
{
    // With the output 20 dB down, the signals before and after the processing differ clearly on
    // the analyser.
    rig.set(kGain, -20);
    return graphAndMeter(rig);
}

std::string wheelSteps(EditorRig& rig)
{
    rig.wheel(rig.find(kBand1Gain), 1);
    // Names the slider type because a text control carries the kGain tag too.
    rig.wheel(rig.find<CEQSlider>(kGain), 1);
    return textOf(rig, kBand1Gain) + ", " + textOf(rig, kGain);
}

std::string readoutAfterBurst(EditorRig& rig)
{
    rig.play(1, 1000, 1);
    rig.idle();
    // A peak reading of the burst lies within a tenth of a decibel of full scale, whereas the
    // slower VU reading stays below.
    return yesOrNo(textOf(rig, kGUIMeterReadout).starts_with("-0.0") ||
                   textOf(rig, kGUIMeterReadout).starts_with("0.0"));
}

std::string lampJustBelowFullScale(EditorRig& rig)
{
    // 0.995 is about -0.04 dB: under full scale, but over a threshold of -0.1 dB.
    rig.play(0.995f);
    rig.idle();
    return yesOrNo(rig.editor.getTagValue(kGUIClip) == 1);
}

std::string cursorInDrags(EditorRig& rig)
{
    std::string visible;
    for (const CControl* control : {&rig.find(kBand1Q), &rig.find(kBand1Q, 1)}) {
        rig.mouseDown(rig.centreOf(*control));
        visible += yesOrNo(os::headless::isCursorVisible());
        // Ends the drag, so that the second control starts from a free mouse.
        rig.loseCapture();
    }
    return visible;
}

std::string wheelOnHandleRaisesQ(EditorRig& rig)
{
    const auto& graph = rig.find<EQGraph>(kGUIEQGraph);
    // Aims at 2000 Hz, band 4's default frequency, and at half the graph's height, to turn the
    // wheel over that band's handle.
    rig.wheel(rig.areaOf(graph).topLeft() +
                  CPoint{truncateToInt(graph.getAxes().xOf(2000)), graph.getHeight() / 2},
              1);
    return yesOrNo(rig.seen(kBand4Q) > 0.71f);
}

std::string labelAwayAndNear(EditorRig& rig)
{
    const auto showsLabel = [&] {
        // The label counts as shown if the top left pixel of its area has the label's colour.
        return rig.pixelAt(rig.areaOf(rig.find<CEQText>(kGain)).topLeft()) == 0x5c88a1;
    };
    const std::string away = yesOrNo(showsLabel());
    rig.hover(rig.find<CEQSlider>(kGain));
    return away + yesOrNo(showsLabel());
}

std::string latency(EditorRig& rig)
{
    rig.chooseIn(kGUIProcessMode, "Linear Phase");
    rig.idle();
    // The delay reported to the host gives away the kernel's length: 2k means 2048 samples, of
    // which half, 1024, is the latency.
    return formatInt(rig.plug.getAeffect()->initialDelay);
}

std::string frequencyText(EditorRig& rig)
{
    return textOf(rig, kBand4Frequency);
}

/// The latency shows when a change of mode has reached the kernel, and the next change follows at once.
std::string rebuildsASecond(EditorRig& rig)
{
    int changes = 0;
    for (int millisecond = 0; millisecond < 500; ++millisecond) {
        // An even count waits for no latency and then asks for mode 4, which has some; an odd
        // count waits for latency and then asks for mode 2.
        const bool wantsLatency = changes % 2 == 1;
        if ((rig.plug.getAeffect()->initialDelay != 0) == wantsLatency) {
            rig.plug.setParameter(kMode, rig.plug.toNormalizedValue(kMode, wantsLatency ? 2 : 4));
            ++changes;
        }
        // Steps the headless clock, so the count doesn't depend on the speed of the machine.
        os::headless::advance(std::chrono::milliseconds(1));
    }
    // Turns the changes in half a second into a rate per second, rounded to tens: 10 changes give
    // 10 / 5 = 2, and with the zero added "20".
    return formatFixed(changes / 5.0, 0) + "0";
}

std::string listenedBand(EditorRig& rig, int dragged)
{
    rig.click(rig.find(kAutoListenMode));
    // The button stays down, because listening is read in the middle of the drag.
    rig.mouseDown(rig.centreOf(rig.find(dragged)));
    const EQ& band = *rig.plug.getBand(3, 0);
    // Listening shows as a band-pass in this band; with any other type there was none.
    if (band.getType() != kEQBandPass)
        return "none";
    return formatFixed(band.getGain(), 0) + " dB, Q " + formatFixed(band.getQ(), 1);
}

std::string listenedByFrequency(EditorRig& rig)
{
    return listenedBand(rig, kBand3Frequency);
}

std::string listenedByQ(EditorRig& rig)
{
    return listenedBand(rig, kBand3Q);
}

std::string rightSoundsInLeftSolo(EditorRig& rig)
{
    rig.chooseIn(kGUIStereoMode, "Left");
    rig.click(rig.find(kSolo));
    // Index 1 is the right channel, which must fall silent only when solo mutes it.
    return yesOrNo(rig.play(0.5f)[1] > 0.1f);
}

std::string qTextFollowsGainAndInteraction(EditorRig& rig)
{
    std::string follows;
    // Starts at 3, so that the second pass, which sets 12, really changes the interaction.
    rig.set(kMusicality, 3);
    for (const int index : {kBand3Gain, kMusicality}) {
        const std::string before = textOf(rig, kBand3Q);
        rig.set(index, 12);
        follows += yesOrNo(textOf(rig, kBand3Q) != before);
    }
    return follows;
}

std::string recallIsAutomated(EditorRig& rig)
{
    rig.chooseIn(kGUIABMenu, "B");
    // A recall reported to the host leaves gestures on parameters, and the gain stands for them
    // here.
    return yesOrNo(!rig.gesturesOn(kGain).empty());
}

// One row of the table. An empty atOption means that atDefault isn't checked either.
struct Effect {
    std::string_view setting;
    std::string_view option;
    Probe probe = graphAndMeter;
    /// What the probe finds at the default and at the option. Without them, the two must merely differ.
    std::string_view atDefault = {};
    std::string_view atOption = {};
};

// Rows with the same probe share one measured default, so their atDefault texts must agree. A
// setting may have several rows but needs at least one.
constexpr Effect kEffects[] = {
    {"MouseWheel Sensitivity", "Med", wheelSteps, "1.44 dB, 2.88 dB", "0.36 dB, 0.72 dB"},
    {"MouseWheel Sensitivity", "Fine", wheelSteps, "1.44 dB, 2.88 dB", "0.04 dB, 0.07 dB"},
    {"Meter Type", "VU", readoutAfterBurst, "yes", "no"},
    {"Meter Scale", "K-14"},
    {"Meter Peak/Hold", "Off"},
    {"Clip threshold", "-0.1dB", lampJustBelowFullScale, "no", "yes"},
    {"Hide Mouse", "On", cursorInDrags, "yesyes", "nono"},
    {"Inverted Q", "On", wheelOnHandleRaisesQ, "no", "yes"},
    {"Slider Labels", "Off", labelAwayAndNear, "noyes", "nono"},
    {"Slider Labels", "On", labelAwayAndNear, "noyes", "yesyes"},
    {"Graph Handles", "Hide"},
    {"Graph Filled Bands", "Outline"},
    {"Graph Display", "Total"},
    {"Graph Readout", "Both"},
    {"Graph Background", "Bright"},
    {"Graph Scrollbar", "Off"},
    {"FFT IR Len", "2k", latency, "4096", "1024"},
    {"Analyser Hides EQ", "Yes"},
    {"Analyser Signal", "Pre", analyserUnderGain},
    {"Analyser Decay", "Instant"},
    {"Analyser Opacity", "15%"},
    {"Analyser Depth", "48dB"},
    {"Analyser Tilt", "6dB"},
    {"Analyser Smoothing", "Heavy"},
    {"Analyser Colour", "White/Red"},
    {"Analyser Display", "Outlined"},
    {"Number format", "Simple", frequencyText, "2000 Hz", "2.0 kHz"},
    {"FFT Update throttle", "Intensive", rebuildsASecond, "20", "40"},
    {"Frequency Labels", "1,2,5"},
    {"AutoListen Gain", "+12dB", listenedByFrequency, "0 dB, Q 0.7", "12 dB, Q 0.7"},
    {"AutoListen Q", "12", listenedByFrequency, "0 dB, Q 0.7", "0 dB, Q 12.0"},
    {"AutoListen Ignores Q", "Yes", listenedByQ, "0 dB, Q 0.7", "none"},
    {"Solo Mode", "Mute", rightSoundsInLeftSolo, "yes", "no"},
    {"Show True Q", "Yes", qTextFollowsGainAndInteraction, "nono", "yesyes"},
    {"A/B Automation", "Just AB", recallIsAutomated, "yes", "no"},
};

using Preferences = PlugTest;

TEST_F(Preferences, EverySettingHasItsEffect)
{
    GlobalSettings& store = GlobalSettings::instance();
    // It also keeps the bitmaps decoded for all the others.
    EditorRig first;
    // Choosing the option that is already in force works the panel without changing anything, so
    // this picture must equal the untouched one below.
    first.chooseSetting("Graph Handles", "Show");
    const std::string unchanged = graphAndMeter(first);
    first.editor.close();

    std::map<Probe, std::string> atDefault;
    for (const Effect& effect : kEffects) {
        // Rows that share a probe reuse its result, which saves opening a rig for each of them.
        if (!atDefault.contains(effect.probe)) {
            EditorRig rig;
            atDefault[effect.probe] = effect.probe(rig);
        }
    }
    // If this failed, a differing hash in the rows below would prove nothing about their settings.
    ASSERT_EQ(unchanged, atDefault[graphAndMeter]) << "the picture changes by itself";

    for (const Effect& effect : kEffects) {
        SCOPED_TRACE(effect.setting);
        EditorRig rig;
        // Remembers the option in force, since the choice outlives this rig and would spoil the
        // rows that follow.
        const int usual = store.getOption(effect.setting);
        rig.chooseSetting(effect.setting, effect.option);
        const std::string found = effect.probe(rig);
        store.setValue(effect.setting, usual);

        // This holds for every row, and the exact texts are compared only where the row gives
        // them.
        EXPECT_NE(found, atDefault[effect.probe]);
        if (!effect.atOption.empty()) {
            EXPECT_EQ(atDefault[effect.probe], effect.atDefault);
            EXPECT_EQ(found, effect.atOption);
        }
    }

    // The reverse check: a setting added to the store without a row in the table fails here.
    for (int index = 0; index < store.settingCount(); ++index)
        EXPECT_GT(std::ranges::count(kEffects, store.settingName(index), &Effect::setting), 0) << index;
}

TEST_F(Preferences, ThePanelLightsTheOptionInForceAndAChoiceOutlastsARestart)
{
    // All three numbers lie outside their options, so loading must fall back to the defaults. The
    // label probe and the lit meter type confirm it for two of them.
    writeRegistry("globals", R"({"Meter Type": 77, "Slider Labels": -5, "Analyser Decay": 1e9})");
    GlobalSettings::instance().load();
    EditorRig rig;
    EXPECT_EQ(labelAwayAndNear(rig), "noyes");

    rig.click(rig.find(kGUISetup));
    // Moves the panel first, so the clicks and pixels below also show that its contents moved with
    // it.
    rig.drag(rig.inPanel({300, -12}), rig.inPanel({340, 150}));
    const auto litMeterTypes = [&] {
        std::string lit;
        // Samples one pixel in each option, 70 apart, at x = 153, 223, 293 and 363. A white pixel
        // means lit.
        for (int option = 0; option < 4; ++option)
            lit += rig.pixelAt(rig.inPanel({153 + 70 * option, 72})) == 0xffffff ? '#' : '-';
        return lit;
    };
    EXPECT_EQ(litMeterTypes(), "#---");

    rig.click(rig.inPanel({230, 70}));
    // These points lie beside the options, so the clicks must choose nothing.
    for (const CPoint nothing : {CPoint{435, 70}, {20, 70}, {160, 260}})
        rig.click(rig.inPanel(nothing));
    // The point lies in the third option, but the right button must not choose it.
    rig.click(rig.inPanel({300, 70}), kRButton);
    EXPECT_EQ(litMeterTypes(), "-#--");
    // A newly made store has only what was written to the registry, as after a restart.
    EXPECT_EQ(GlobalSettings().getValue("Meter Type"), 1);
}

} // namespace
} // namespace kelvanor::test
