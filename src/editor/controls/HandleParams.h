// The parameters that each band's handle edits. The tables are in the order of the bank's bands: HPF, Band1
// to Band6, LPF, HPF2.
#pragma once

#include "dsp/EQBank.h"
#include "plug/Tags.h"

#include <array>

namespace kelvanor {

/// No parameter: nothing is edited, and no gesture begun. It is not 0, which is the master bypass.
inline constexpr int kNoHandleParam = -1;

/// For the movements across and up.
struct HandleDragParams {
    int x = kNoHandleParam;
    int y = kNoHandleParam;
};

struct HandleToggleParams {
    int click = kNoHandleParam;
    int shiftClick = kNoHandleParam;
};

template <typename Row>
using HandleTable = std::array<Row, EQBank::kNumBands>;

inline constexpr HandleTable<HandleDragParams> handleDragParams{{
    {kHPFFrequency, kHPFResonance},
    {kBand1Frequency, kBand1Gain},
    {kBand2Frequency, kBand2Gain},
    {kBand3Frequency, kBand3Gain},
    {kBand4Frequency, kBand4Gain},
    {kBand5Frequency, kBand5Gain},
    {kBand6Frequency, kBand6Gain},
    {kLPFFrequency, kLPFResonance},
    {kHPF2Frequency, kHPF2Order},
}};

inline constexpr HandleTable<HandleDragParams> handleAltDragParams{{
    {kNoHandleParam, kHPFOrder},
    {kBand1Q, kBand1Shift},
    {kBand2Q, kBand2Q},
    {kBand3Q, kBand3Q},
    {kBand4Q, kBand4Q},
    {kBand5Q, kBand5Q},
    {kBand6Q, kBand6Shift},
    {kNoHandleParam, kLPFOrder},
    {kNoHandleParam, kNoHandleParam},
}};

inline constexpr HandleTable<int> handleWheelParams{
    kHPFResonance, kBand1Q, kBand2Q, kBand3Q, kBand4Q, kBand5Q, kBand6Q, kLPFFrequency, kNoHandleParam,
};

inline constexpr HandleTable<HandleToggleParams> handleToggleParams{{
    {kHPFBypass, kNoHandleParam},
    {kBand1Bypass, kBand1Type},
    {kBand2Bypass, kBand2Type},
    {kBand3Bypass, kBand3Type},
    {kBand4Bypass, kBand4Type},
    {kBand5Bypass, kBand5Type},
    {kBand6Bypass, kBand6Type},
    {kLPFBypass, kNoHandleParam},
    {kHPF2Bypass, kNoHandleParam},
}};

} // namespace kelvanor
