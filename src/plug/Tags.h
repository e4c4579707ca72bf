#pragma once

#include <array>

// Saved states and layouts use these names, and hosts the parameters' order, so neither may change. The list
// is a macro so that `TagNameTable` reads the very text that the compiler does.
// clang-format off
#define KELVANOR_TAGS                                                                                        \
    kBypass=0, kGain, kMode, kMusicality, kScale, kFShift, kStereoMode, kAutoListenMode,                     \
    kHPF2Bypass, kHPF2Frequency, kHPF2Order,                                                                 \
    kHPFBypass, kHPFFrequency, kHPFResonance, kHPFOrder,                                                     \
    kBand1Bypass, kBand1Gain, kBand1Frequency, kBand1Q, kBand1Type, kBand1Shift,                             \
    kBand2Bypass, kBand2Gain, kBand2Frequency, kBand2Q, kBand2Type,                                          \
    kBand3Bypass, kBand3Gain, kBand3Frequency, kBand3Q, kBand3Type,                                          \
    kBand4Bypass, kBand4Gain, kBand4Frequency, kBand4Q, kBand4Type,                                          \
    kBand5Bypass, kBand5Gain, kBand5Frequency, kBand5Q, kBand5Type,                                          \
    kBand6Bypass, kBand6Gain, kBand6Frequency, kBand6Q, kBand6Type, kBand6Shift,                             \
    kLPFBypass, kLPFFrequency, kLPFResonance, kLPFOrder,                                                     \
    kABBank, kSolo,                                                                                          \
    kNumParams,                                                                                              \
    kGUIEQGraph=500, kGUIPresetMenu, kGUIProcessMode, kGUIStereoMode, kGUIAnalyser, kGUIVU, kGUISetup,       \
    kGUIPageChange, kGUISelectedBand, kGUISave, kGUILoad, kGUIUndo, kGUIRedo, kGUIPresetPrev,                \
    kGUIPresetNext, kGUIPresetName, kGUIABMenu, kGUIABMenuAlt, kGUICopyTo, kGUIMeterPrePost, kGUIFlat,       \
    kGUIPrefsChange, kGUIClip, kGUIMeterReadout,                                                             \
    kNumPrograms=20
// clang-format on

namespace kelvanor {

/// The parameters' indices, and from 500 the tags of the controls that only the editor knows.
enum : int { KELVANOR_TAGS };

inline constexpr int kNumSnapshots = 8;

/// One parameter of each of Band1 to Band6, which are the bank's bands 1 to 6.
using BandParams = std::array<int, 6>;

inline constexpr BandParams bandBypassParams{kBand1Bypass, kBand2Bypass, kBand3Bypass,
                                             kBand4Bypass, kBand5Bypass, kBand6Bypass};
inline constexpr BandParams bandGainParams{kBand1Gain, kBand2Gain, kBand3Gain,
                                           kBand4Gain, kBand5Gain, kBand6Gain};
inline constexpr BandParams bandFrequencyParams{kBand1Frequency, kBand2Frequency, kBand3Frequency,
                                                kBand4Frequency, kBand5Frequency, kBand6Frequency};
inline constexpr BandParams bandQParams{kBand1Q, kBand2Q, kBand3Q, kBand4Q, kBand5Q, kBand6Q};
inline constexpr BandParams bandTypeParams{kBand1Type, kBand2Type, kBand3Type,
                                           kBand4Type, kBand5Type, kBand6Type};

inline constexpr int kNoBand = -1;

/// The band, 1 to 6, whose entry in `params` is `index`; else `kNoBand`.
constexpr int bandOf(const BandParams& params, int index)
{
    int band = 1;
    for (const int param : params) {
        if (param == index)
            return band;
        ++band;
    }
    return kNoBand;
}

constexpr bool isAmong(const BandParams& params, int index)
{
    return bandOf(params, index) != kNoBand;
}

} // namespace kelvanor
