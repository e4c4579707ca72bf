/*
 * Describes each parameter by name, label, default and range, and copies the normalised values out
 * of such a table. New programs and snapshots start from the defaults, and PlugBase takes its
 * copies of the live table through the same function whenever it stores a snapshot or recalls
 * values.
 */
#include "plug/PlugParam.h"

#include <algorithm>

namespace kelvanor {
namespace {

// Same span as kTwoChoices, but isSwitchParameter goes by the taper, so exchanging the two would
// change its answer.
constexpr ParamRange kSwitch{0, 1, kTaperSwitch};
constexpr ParamRange kTwoChoices{0, 1, kTaperInteger};
constexpr ParamRange kFiveChoices{0, 4, kTaperInteger};
constexpr ParamRange kDecibels{-36, 36, kTaperLinear};
constexpr ParamRange kHighPassFrequency{5, 22000, kTaperLog};
constexpr ParamRange kResonance{0.1f, 20, kTaperLog};
constexpr ParamRange kSlope{6, 48, kTaperSteps6};    // dB an octave
// At the default Scale of 18 the ends mean -18 and 18 dB; at the largest Scale, 36 dB either way.
constexpr ParamRange kBandGain{-1, 1, kTaperLinear}; // A fraction of Scale.
constexpr ParamRange kBandFrequency{10, 22000, kTaperLog};
constexpr ParamRange kBandQ{0.1f, 50, kTaperLog};
constexpr ParamRange kShelfShift{-100, 100, kTaperLinear};

} // namespace

// A row's position is its parameter index, so a row added, removed or moved here must match the
// index constants. Defaults are real values in the label's unit; the rows leave out the normalised
// one, which PlugParam derives from value and range. The label "Hz" also decides which parameters
// can be shown as note names. LPF Frequency has a range of its own because its default, 22050,
// lies above the 22000 of the shared ones.
const ParamTable kParamDefaults{{
    {"Bypass", "On/Off", 0, kSwitch},
    {"Gain", "dB", 0, kDecibels},
    {"Mode", "Fast/Fixed/Linear/Analog/Min", 0, kFiveChoices},
    {"Gain/Q Interaction", "dB", 0, {0, 12, kTaperCube}},
    {"Scale", "dB", 18, kDecibels},
    {"Shift", "%", 100, {50, 200, kTaperLog}},
    {"StereoMode", "Stereo,Mid,Side,L,R", 0, kFiveChoices},
    {"AutoListen", "Off/On", 0, kTwoChoices},

    {"HPF2 Bypass", "On/Off", 1, kSwitch},
    {"HPF2 Frequency", "Hz", 5, kHighPassFrequency},
    {"HPF2 Order", "dB", 18, kSlope},

    {"HPF Bypass", "On/Off", 1, kSwitch},
    {"HPF Frequency", "Hz", 5, kHighPassFrequency},
    {"HPF Resonance", "Q", 0.707f, kResonance},
    {"HPF Order", "dB", 18, kSlope},

    {"Band1 Bypass", "On/Off", 0, kSwitch},
    {"Band1 Gain", "dB", 0, kBandGain},
    {"Band1 Frequency", "Hz", 80, kBandFrequency},
    {"Band1 Q", "Q", 0.707f, kBandQ},
    {"Band1 Type", "Shelf/Bell", 0, kTwoChoices},
    {"Band1 Shift", "%", 0, kShelfShift},

    {"Band2 Bypass", "On/Off", 0, kSwitch},
    {"Band2 Gain", "dB", 0, kBandGain},
    {"Band2 Frequency", "Hz", 130, kBandFrequency},
    {"Band2 Q", "Q", 0.707f, kBandQ},
    {"Band2 Type", "Bell/Notch", 0, kTwoChoices},

    {"Band3 Bypass", "On/Off", 0, kSwitch},
    {"Band3 Gain", "dB", 0, kBandGain},
    {"Band3 Frequency", "Hz", 450, kBandFrequency},
    {"Band3 Q", "Q", 0.707f, kBandQ},
    {"Band3 Type", "Bell/Notch", 0, kTwoChoices},

    {"Band4 Bypass", "On/Off", 0, kSwitch},
    {"Band4 Gain", "dB", 0, kBandGain},
    {"Band4 Frequency", "Hz", 2000, kBandFrequency},
    {"Band4 Q", "Q", 0.707f, kBandQ},
    {"Band4 Type", "Bell/Notch", 0, kTwoChoices},

    {"Band5 Bypass", "On/Off", 0, kSwitch},
    {"Band5 Gain", "dB", 0, kBandGain},
    {"Band5 Frequency", "Hz", 8000, kBandFrequency},
    {"Band5 Q", "Q", 0.707f, kBandQ},
    {"Band5 Type", "Bell/Notch", 0, kTwoChoices},

    {"Band6 Bypass", "On/Off", 0, kSwitch},
    {"Band6 Gain", "dB", 0, kBandGain},
    {"Band6 Frequency", "Hz", 12000, kBandFrequency},
    {"Band6 Q", "Q", 0.707f, kBandQ},
    {"Band6 Type", "Shelf/Bell", 0, kTwoChoices},
    {"Band6 Shift", "%", 0, kShelfShift},

    {"LPF Bypass", "On/Off", 1, kSwitch},
    {"LPF Frequency", "Hz", 22050, {5, 22050, kTaperLog}},
    {"LPF Resonance", "Q", 0.707f, kResonance},
    {"LPF Order", "dB", 18, kSlope},

    {"A/B", "", 0, {0, kNumSnapshots - 1, kTaperInteger}},
    {"Solo", "On/Off", 0, kSwitch},
}};

// The result is a copy in index order, so later edits to the table don't reach a stored program or
// snapshot.
ParamValues normalizedValues(const ParamTable& table)
{
    ParamValues values{};
    std::ranges::transform(table, values.begin(), &PlugParam::normalized);
    return values;
}

} // namespace kelvanor
