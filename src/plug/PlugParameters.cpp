/*
 * Puts Scale, Shift and AutoListen on top of the base's parameter handling. Stored band values
 * stay unscaled and unshifted; the conversions here apply both on the way to a readable value and
 * undo them on the way back. A gesture on a band's frequency or Q can set the listened band, which
 * lasts until the gesture ends.
 */
#include "plug/Plug.h"

#include "plug/BandRefresh.h"
#include "plug/ValueText.h"

#include <utility>

namespace kelvanor {

// A recall skips the refresh of the band controls, since announceValues ends by showing every
// parameter anyway.
void Plug::setParameter(int index, float value)
{
    PlugBase::setParameter(index, value);

    // Scale and Shift change what the bands' controls say, though not their values.
    if ((index == kScale || index == kFShift) && !recalling) {
        for (const int affected : index == kScale ? bandGainParams : bandFrequencyParams)
            showAgain(affected);
    }
}

void Plug::showAgain(int index)
{
    if (plugEditor && isParameter(index))
        plugEditor->setParameter(index, getParameter(index));
}

void Plug::setProgram(int program)
{
    PlugBase::setProgram(program);
    if (plugEditor)
        plugEditor->showProgram(program);
}

bool Plug::beginEdit(int index)
{
    if (params[kAutoListenMode].value != 0) {
        if (isAmong(bandFrequencyParams, index))
            listenedBand = bandOf(bandFrequencyParams, index);
        else if (isAmong(bandQParams, index) && !settings.autoListenIgnoresQ)
            listenedBand = bandOf(bandQParams, index);
        // Sends the new listened band to the processor at the start of the gesture, before any
        // value moves.
        updateDsp(false);
    }
    return PlugBase::beginEdit(index);
}

bool Plug::endEdit(int index)
{
    // Whatever AutoListen is now: it may have been switched off during the gesture.
    const bool wasListening = std::exchange(listenedBand, kNoBand) != kNoBand;
    // The base forces updateDsp, which must already find kNoBand here for the listening to stop.
    const bool answer = PlugBase::endEdit(index);
    if (wasListening || params[kAutoListenMode].value != 0)
        showAgain(index);
    return answer;
}

float Plug::toRealValue(int index, float normalized) const
{
    const float real = PlugBase::toRealValue(index, normalized);
    if (isAmong(bandGainParams, index))
        return real * params[kScale].value + 0.0f; // A Scale below 0 would turn no gain into -0.
    if (isAmong(bandFrequencyParams, index))
        return shiftedFrequency(real, params[kFShift].value);
    if (isAmong(bandQParams, index) && settings.showTrueQ)
        return static_cast<float>(bank.effectiveQ(real, bandOf(bandQParams, index)));
    return real;
}

// With Scale 18, 9 dB becomes 0.5; with Shift 200, 260 Hz becomes 130. A Scale of 0 gives no gain,
// which avoids dividing by zero.
float Plug::toNormalizedValue(int index, float real) const
{
    if (isAmong(bandGainParams, index))
        real = params[kScale].value == 0 ? 0 : real / params[kScale].value;
    else if (isAmong(bandFrequencyParams, index))
        real = static_cast<float>(real / (params[kFShift].value * 0.01));
    return PlugBase::toNormalizedValue(index, real);
}

std::string Plug::formatParameterValue(int index, float normalized, bool noteNames) const
{
    // The lines below index params directly, so a bad index has to leave here.
    if (!isParameter(index))
        return {};

    const float real = toRealValue(index, normalized);
    // Shift is already in the value, so the note is that of the shifted frequency.
    if (noteNames && params[index].label == "Hz")
        return noteName(real);
    if (settings.numberFormatSimple)
        return valueText(params[index], real, kSimpleFormat);
    return valueText(params[index], real,
                     isAmong(bandFrequencyParams, index) ? kPreciseBandFormat : kPreciseFormat);
}

bool Plug::isSwitchParameter(int index) const
{
    return isParameter(index) && params[index].range.taper == kTaperSwitch;
}

} // namespace kelvanor
