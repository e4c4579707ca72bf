/*
 * Checks how a parameter travels between the host's 0 to 1, the value in the user's unit and the
 * text on display, and how the plug describes itself to a host. The first tests call the tapers
 * and the tag table alone. The rest go through a Plug, where Scale, FShift and the interaction
 * with Q also take part, so the result depends on parameters set earlier. Number format is a
 * global option that acts on an instance only after applySettings.
 */
#include "plug/PlugRig.h"

#include "platform/os/WheelHook.h"
#include "plug/TagNameTable.h"

#include <cmath>
#include <cstring>

namespace kelvanor::test {
namespace {

using Parameters = PlugTest;
using HostQuestions = PlugTest;

TEST(Tapers, MapKnownPointsBothWays)
{
    // Linear gives -36 + 0.75 * 72 = 18, the log taper 50 * 4^0.5 = 100, square 2 + 16 * 0.25 = 6
    // and cube 12 * 0.125 = 1.5. Integer splits the way into one part for each value, so 0.6 * 5
    // gives 3. The steps count whole units first: 12 / 43 of the 43 values from 6 to 48 is 6 + 12
    // = 18. The S curve leaves the middle by a cube: 8 - 8 * 0.5^3 = 7.
    const struct {
        ParamRange range;
        float normalized, real;
    } cases[] = {
        {{-36, 36, kTaperLinear}, 0.75f, 18},   {{50, 200, kTaperLog}, 0.5f, 100},
        {{2, 18, kTaperSquare}, 0.5f, 6},       {{0, 12, kTaperCube}, 0.5f, 1.5f},
        {{0, 4, kTaperInteger}, 0.6f, 3},       {{6, 48, kTaperSteps6}, 12.0f / 43, 18},
        {{0, 1, kTaperSwitch}, 1, 1},           {{12, 43, kTaperSteps12}, 0.375f, 24},
        {{0, 16, kTaperSCurve}, 0.25f, 7},      {{0, 16, kTaperSCurve}, 0.75f, 9},
        {{64, 1024, kTaperOctaves}, 0.5f, 256},
    };
    for (const auto& [range, normalized, real] : cases) {
        SCOPED_TRACE(range.taper);
        EXPECT_NEAR(normalizedToReal(normalized, range), real, 1e-4);
        EXPECT_NEAR(realToNormalized(real, range), normalized, 1e-6);
        EXPECT_EQ(normalizedToReal(-1, range), range.min);
        // NaN fails every comparison, so a plain clamp could let it through; it has to end at the
        // minimum.
        EXPECT_EQ(normalizedToReal(NAN, range), range.min);
        // Only a bound, because a stepped range need not reach its maximum: multiples of 12
        // between 12 and 43 end at 36.
        EXPECT_LE(normalizedToReal(2, range), range.max);
        EXPECT_EQ(realToNormalized(-1e9f, range), 0);
    }
    // A switch is on only at the very top, not from the middle upwards.
    EXPECT_EQ(normalizedToReal(0.999f, {0, 1, kTaperSwitch}), 0);
    // Here 1 * 5 would give 5, one past the last value, so the top end needs its own limit.
    EXPECT_EQ(normalizedToReal(1, {0, 4, kTaperInteger}), 4);
    EXPECT_EQ(normalizedToReal(1, {6, 48, kTaperSteps6}), 48);
}

TEST(TagNames, AreThoseOfTheEnumeration)
{
    const std::pair<std::string_view, int> cases[] = {
        {"kBypass", 0},       {"kGain", 1},
        {"kHPF2Bypass", 8},   {"kSolo", 52},
        {"kNumParams", 53},   {"kGUIEQGraph", 500},
        {"kNumPrograms", 20}, {"kGUIMeterReadout", 523},
        {"kgain", -1},        {"", -1},
    };
    for (const auto& [name, id] : cases)
        EXPECT_EQ(tagIdFromName(name), id) << name;
    // Two names share the number 20, kBand1Shift and kNumPrograms. Both lead to it, but the way
    // back has to give the parameter.
    EXPECT_EQ(tagNameFromId(20), "kBand1Shift");
    EXPECT_EQ(tagNameFromId(499), "");
    // Position and id agree up to kNumParams at 53 and part after it, where the editor's tags jump
    // to 500. A position must therefore not be passed where an id is wanted.
    EXPECT_EQ(tagNameAt(54), "kGUIEQGraph");
    EXPECT_EQ(tagIdAt(54), 500);
}

TEST_F(Parameters, EachDefinitionStandsAtItsTag)
{
    const Plug plug(nullptr);
    // Apart from these, a display name is its tag without the k once the spaces are gone, so a
    // definition in the wrong place shows up as a wrong name.
    const std::map<int, std::string> namedApart{{kMusicality, "Gain/QInteraction"},
                                                {kFShift, "Shift"},
                                                {kAutoListenMode, "AutoListen"},
                                                {kABBank, "A/B"}};
    for (int index = 0; index < kNumParams; ++index) {
        std::string name = plug.getParameterName(index);
        std::erase(name, ' ');
        EXPECT_EQ(name, namedApart.contains(index) ? namedApart.at(index) : tagNameFromId(index).substr(1));
    }

    // Continuous parameters report 0, and so does a tag past the last parameter. A count of
    // exactly 1 is what makes a switch.
    const std::pair<int, int> steps[] = {{kGain, 0}, {kMusicality, 0}, {kSolo, 1},   {kBand2Type, 2},
                                         {kMode, 5}, {kLPFOrder, 8},   {kABBank, 8}, {kNumParams, 0}};
    for (const auto& [index, count] : steps) {
        EXPECT_EQ(plug.getParameterStepCount(index), count) << index;
        EXPECT_EQ(plug.isSwitchParameter(index), count == 1) << index;
    }
}

TEST_F(Parameters, TextsFollowScaleShiftAndTheNumberFormat)
{
    const struct {
        int index;
        float real;
        std::string_view precise, simple;
    } cases[] = {
        {kBand2Gain, -4.5f, "-4.50 dB", "-4.5 dB"},
        {kBand4Frequency, 3000, "3000 Hz", "3.0 kHz"},
        {kBand4Frequency, 450.2f, "450 Hz", "450 Hz"},
        {kHPFFrequency, 999.7f, "999.7 Hz", "1000 Hz"},
        {kHPFFrequency, 1001, "1001 Hz", "1.0 kHz"},
        {kBand1Q, 0.707f, "0.71 Q", "0.71 Q"},
        {kBand6Shift, -25, "-25 %", "-25 %"},
        {kLPFOrder, 18, "18 dB", "18 dB"},
        {kMode, 2, "2 Fast/Fixed/Linear/Analog/Min", "2 Fast/Fixed/Linear/Analog/Min"},
        {kABBank, 3, "3 ", "3 "},
        {kSolo, 1, "On", "On"},
        {kNumParams, 1, "", ""},
    };
    PlugRig rig;
    rig.set(kScale, 9);
    rig.set(kFShift, 150);
    // A gain's 0 to 1 stands for -1 to 1 times Scale, so 0.25 is -0.5 * 9 = -4.5 dB.
    EXPECT_EQ(rig.plug.formatParameterValue(kBand2Gain, 0.25f, false), "-4.50 dB");
    EXPECT_EQ(rig.plug.getParameterDisplay(kBand4Frequency), "3000 Hz");

    for (const bool simple : {false, true}) {
        choose("Number format", simple ? "Simple" : "Precise");
        rig.plug.applySettings();
        for (const auto& each : cases) {
            // The plug's own conversion undoes Scale and FShift, so the table holds what the user
            // reads and not what is stored.
            const float normalized = rig.plug.toNormalizedValue(each.index, each.real);
            EXPECT_EQ(rig.plug.formatParameterValue(each.index, normalized, false),
                      simple ? each.simple : each.precise);
        }
    }

    rig.set(kScale, 0);
    // With no Scale there is no fraction to divide out; any gain then maps to the centre.
    EXPECT_EQ(rig.plug.toNormalizedValue(kBand2Gain, 6), 0.5f);
    rig.set(kScale, -18);
    // -18 times 0 is negative zero in floating point. The format is still Simple from the last
    // round of the loop.
    EXPECT_EQ(rig.plug.formatParameterValue(kBand2Gain, 0.5f, false), "0.0 dB") << "no minus before nothing";
}

TEST_F(Parameters, NoValueTextReadsAsMinusZero)
{
    const struct {
        int index;
        float scale;
        float real; ///< Of a band's gain, as the fraction of Scale that is stored.
        std::string_view precise, simple;
    } cases[] = {
        {kBand1Gain, 18, -0.003f / 18, "0.00 dB", "0.0 dB"},
        {kBand1Gain, 18, -0.04f / 18, "-0.04 dB", "0.0 dB"},
        {kBand1Gain, 18, -0.06f / 18, "-0.06 dB", "-0.1 dB"},
        {kBand1Gain, -0.001f, 0.5f, "0.00 dB", "0.0 dB"},
        {kBand6Gain, -0.001f, 1, "0.00 dB", "0.0 dB"},
        {kBand3Gain, -0.001f, -1, "0.00 dB", "0.0 dB"},
        {kBand2Gain, -18, 0.5f, "-9.00 dB", "-9.0 dB"},
        {kScale, 18, -0.001f, "0.00 dB", "0.0 dB"},
        {kScale, 18, -0.007f, "-0.01 dB", "0.0 dB"},
        {kGain, 18, -0.004f, "0.00 dB", "0.0 dB"},
        {kBand6Shift, 18, -0.4f, "0 %", "0 %"},
    };
    PlugRig rig;
    for (const bool simple : {false, true}) {
        choose("Number format", simple ? "Simple" : "Precise");
        rig.plug.applySettings();
        for (const auto& each : cases) {
            SCOPED_TRACE(testing::Message() << each.index << " at " << each.real << ", Scale " << each.scale);
            rig.set(kScale, each.scale);
            // The base class's conversion is named on purpose. Plug's own would take the number
            // for decibels and divide it by Scale, while these rows give the stored fraction.
            rig.plug.setParameter(each.index, rig.plug.PlugBase::toNormalizedValue(each.index, each.real));
            // What the editor shows and the host prints.
            EXPECT_EQ(rig.plug.getParameterDisplay(each.index), simple ? each.simple : each.precise);
        }
    }
}

TEST_F(Parameters, FrequenciesCanReadAsNotes)
{
    // Cents are cut towards zero, not rounded: 430 Hz lies 39.8 below A4 and reads -39, and 80 Hz
    // lies 48.7 above D#2 and reads +48. 10 Hz checks an octave below zero.
    const std::pair<float, std::string_view> cases[] = {{440, "A4+0"},  {261.63f, "C4+0"}, {1000, "B5+21"},
                                                        {50, "G1+34"},  {80, "D#2+48"},    {430, "A4-39"},
                                                        {10, "D#-1+48"}};
    PlugRig rig;
    for (const auto& [hz, name] : cases) {
        rig.set(kHPFFrequency, hz);
        EXPECT_EQ(rig.plug.getParameterValueText(kHPFFrequency, true), name);
    }
    // Asking for notes changes nothing for a parameter that is no frequency.
    EXPECT_EQ(rig.plug.getParameterValueText(kGain, true), "0.00 dB");
}

TEST_F(Parameters, ShowTrueQShowsTheInteractionButTakesTheBandsOwnQ)
{
    PlugRig rig;
    rig.set(kMusicality, 12);
    rig.set(kBand3Gain, 12);
    const float own = rig.plug.getParameter(kBand3Q);
    EXPECT_NEAR(rig.plug.toRealValue(kBand3Q, own), 0.707, 1e-4);

    choose("Show True Q", "Yes");
    rig.plug.applySettings();
    EXPECT_GT(rig.plug.toRealValue(kBand3Q, own), 0.8);
    // Band 4 has no gain, so there is no interaction to show and its text stays at its own Q.
    EXPECT_NEAR(rig.plug.toRealValue(kBand4Q, own), 0.707, 1e-4);
    // The two conversions are no inverses here: a typed Q is taken as the band's own, although the
    // display adds the interaction.
    EXPECT_EQ(rig.plug.toNormalizedValue(kBand3Q, 0.707f), own);
}

TEST_F(Parameters, ImpossibleValuesAreLimitedOrIgnoredAndEditorTagsPassThrough)
{
    PlugRig rig;
    // 7 is limited to 1. The NaN and the infinity after it are dropped, so kGain is still 1 at the
    // end.
    rig.plug.setParameter(kGain, 7);
    rig.plug.setParameter(kGain, NAN);
    rig.plug.setParameterAutomated(kGain, -INFINITY);
    rig.plug.setParameterAutomated(kScale, -3);
    rig.plug.setParameter(-1, 1);
    rig.plug.setParameter(kGUISelectedBand, -1);

    ParamValues expected = normalizedValues(kParamDefaults);
    expected[kGain] = 1;
    expected[kScale] = 0;
    EXPECT_EQ(liveValues(rig.plug), expected);
    // The host hears the limited 0 and not -3, and hears nothing of the infinity that was refused.
    EXPECT_EQ(rig.calls, (std::vector<HostCall>{{audioMasterAutomate, kScale, 0}}));
    // An editor tag is no parameter, so its -1 arrives without being limited to 0.
    EXPECT_EQ(rig.editor().shown[kGUISelectedBand], -1);
    EXPECT_TRUE(rig.editor().shown.contains(kBand6Gain)) << "Scale changes what a gain's text says";
    EXPECT_FALSE(rig.editor().shown.contains(kBand6Frequency));
}

TEST_F(HostQuestions, TheEffectDescribesItself)
{
    PlugRig rig;
    const AEffect& effect = *rig.plug.getAeffect();
    EXPECT_EQ(effect.uniqueID, 0x4B656C76);
    EXPECT_EQ(effect.flags, 0x1031);
    // The two flag words differ in their lowest bit alone.
    EXPECT_EQ(createPlug(nullptr)->getAeffect()->flags, 0x1030);
    EXPECT_EQ(rig.plug.canDo("bypass"), 1);
    EXPECT_EQ(rig.plug.canDo("Bypass"), 0);

    const PinProperties pin = rig.plug.getInputProperties(0).value();
    EXPECT_EQ(pin.label, "Input 1");
    EXPECT_EQ(pin.flags, 7);
    EXPECT_EQ(pin.arrangement, kSpeakerArrStereo);
    EXPECT_EQ(rig.plug.getOutputProperties(1).value().label, "Output 2");
    // Pins are numbered 0 and 1, labelled from 1, and an index on either side yields an empty
    // optional.
    EXPECT_FALSE(rig.plug.getInputProperties(2));
    EXPECT_FALSE(rig.plug.getOutputProperties(-1));

    const auto wheel = [&](std::string_view request, float distance) {
        return rig.plug.vendorSpecific(fourCharacterCode(request), fourCharacterCode("Whee"), nullptr,
                                       distance);
    };
    EXPECT_EQ(wheel("stCa", 1), 1);
    // RecordingEditor takes only distances above zero. The request below has a distance it would
    // take, so its 0 comes from the unknown code.
    EXPECT_EQ(wheel("stCA", -1), 0) << "the editor declines";
    EXPECT_EQ(wheel("stCB", 1), 0);
}

TEST_F(HostQuestions, AVendorTextWithoutAnEndIsReadWithinItsBuffer)
{
    // The lambda captures nothing, which lets it serve as a plain host callback. It fills the
    // whole buffer and leaves no room for a NUL.
    Plug plug([](AEffect*, std::int32_t opcode, std::int32_t, std::intptr_t, void* pointer, float) {
        if (opcode == audioMasterGetVendorString)
            std::memset(pointer, 'x', kHostTextSize);
        return std::intptr_t{1};
    });
    EXPECT_EQ(plug.getHostVendorString(), std::string(kHostTextSize, 'x'));
    EXPECT_TRUE(os::mouseHookEnabled);
}

} // namespace
} // namespace kelvanor::test
