/*
 * Turns the parameter table into settings for the nine bands of an equaliser bank. Bands 0, 7 and
 * 8 are pass filters described by one table, and bands 1 to 6 are parametric, with their types
 * picked from another. While one band is listened to, the pass filters are bypassed and the other
 * parametric bands are switched off. A refresh sets the bypass, type and frequency of every band
 * anew, so a return to normal needs no undoing.
 */
#include "plug/BandRefresh.h"

#include "dsp/EQBank.h"
#include "plug/CoreSettings.h"

#include <algorithm>

namespace kelvanor {
namespace {

constexpr int kBoth = EQBank::kAllChannels;
constexpr int kNoParam = -1;
constexpr float kDecibelsPerOrder = 6;

struct PassFilter {
    int band;
    EQType type;
    int bypass, frequency, order, resonance;
};

// Band 8 has no resonance parameter, so its Q is never set from here.
constexpr std::array<PassFilter, 3> kPassFilters{{
    {0, kEQHighPass, kHPFBypass, kHPFFrequency, kHPFOrder, kHPFResonance},
    {7, kEQLowPass, kLPFBypass, kLPFFrequency, kLPFOrder, kLPFResonance},
    {8, kEQHighPass, kHPF2Bypass, kHPF2Frequency, kHPF2Order, kNoParam},
}};

struct Shape {
    EQType type;
    EQType listened;
};

/// By the value of the band's type parameter.
using Shapes = std::array<Shape, 2>;

constexpr Shape kBell{kEQBell, kEQBandPass};
constexpr Shapes kLowest{{{kEQLowShelf, kEQLowPass}, kBell}};
constexpr Shapes kMiddle{{kBell, {kEQNotch, kEQBandPass}}};
constexpr Shapes kHighest{{{kEQHighShelf, kEQHighPass}, kBell}};
// Indexed by the band's number less one, so the six entries serve bands 1 to 6.
constexpr std::array kShapesByBand{kLowest, kMiddle, kMiddle, kMiddle, kMiddle, kHighest};

void refreshPassFilter(EQBank& bank, const ParamTable& params, const PassFilter& filter, bool listening)
{
    bank.setBypass(listening || params[filter.bypass].value != 0, filter.band, kBoth);
    bank.setType(filter.type, filter.band, kBoth);
    bank.setFrequency(params[filter.frequency].value, filter.band, kBoth);
    // The cast drops the fraction: 24 gives order 4, and 23 gives 3.
    bank.setOrder(static_cast<int>(params[filter.order].value / kDecibelsPerOrder), filter.band, kBoth);
    if (filter.resonance != kNoParam)
        bank.setQ(params[filter.resonance].value, filter.band, kBoth);
}

void refreshParametricBand(EQBank& bank, const ParamTable& params, const CoreSettings& settings, int band,
                           int listenedBand)
{
    const auto own = [&](const BandParams& list) -> const PlugParam& { return params[list[band - 1]]; };
    // The comparison makes an index of 0 or 1, so no parameter value can reach past the two
    // shapes.
    const Shape shape = kShapesByBand[band - 1][own(bandTypeParams).value != 0];
    const float gain = own(bandGainParams).value * params[kScale].value;
    const float q = own(bandQParams).value;

    if (listenedBand == kNoBand) {
        bank.setBypass(own(bandBypassParams).value != 0, band, kBoth);
        bank.setType(shape.type, band, kBoth);
        bank.setGain(gain, band, kBoth);
        bank.setQ(q, band, kBoth);
    } else {
        bank.setBypass(band != listenedBand, band, kBoth);
        bank.setType(band == listenedBand ? shape.listened : kEQOff, band, kBoth);
        // A preference of 0 still replaces the band's own gain; only an empty one lets it through.
        bank.setGain(settings.autoListenGain.value_or(gain), band, kBoth);
        bank.setQ(settings.autoListenQ.value_or(q), band, kBoth);
    }

    bank.setFrequency(shiftedFrequency(own(bandFrequencyParams).value, params[kFShift].value), band, kBoth);
    bank.setMusicality(params[kMusicality].value, band, kBoth);
}

} // namespace

float shiftedFrequency(float hz, float shiftPercent)
{
    // Band 1's range serves whichever band is asked about.
    const ParamRange& range = kParamDefaults[kBand1Frequency].range;
    // A shift of 100 changes nothing, and 50 takes 1000 Hz to 500, before the limits apply.
    return std::clamp(static_cast<float>(hz * (shiftPercent * 0.01)), range.min, range.max);
}

void refreshBands(EQBank& bank, const ParamTable& params, const CoreSettings& settings, int listenedBand)
{
    for (const PassFilter& filter : kPassFilters)
        refreshPassFilter(bank, params, filter, listenedBand != kNoBand);
    for (int band = 1; band <= std::ssize(kShapesByBand); ++band)
        refreshParametricBand(bank, params, settings, band, listenedBand);
    bank.setShift(params[kBand1Shift].value, 1, kBoth);
    bank.setShift(params[kBand6Shift].value, 6, kBoth);
}

} // namespace kelvanor
