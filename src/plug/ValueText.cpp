/*
 * Formats a parameter's real value with its unit, and a frequency as a note name. The parameter's
 * taper is looked at first, and its label then picks the unit and the decimals.
 */
#include "plug/ValueText.h"

#include "docs/NumberText.h"

#include <cmath>
#include <numbers>

namespace kelvanor {
namespace {

std::string withUnit(const std::string& number, std::string_view unit)
{
    return number + ' ' + std::string(unit);
}

std::string frequencyText(float hz, const NumberFormat& format)
{
    // 1000 itself still counts as hertz: kPlainFormat shows "1000 Hz", but 1500 as "1.5 kHz".
    if (std::abs(hz) <= 1000)
        return withUnit(formatShown(hz, format.hertzDecimals), "Hz");
    if (format.usesKilohertz)
        return withUnit(formatShown(hz * 0.001, 1), "kHz");
    return withUnit(formatShown(hz, 0), "Hz");
}

int decimalsOf(std::string_view label, float real, const NumberFormat& format)
{
    if (label == "dB")
        return format.decibelDecimals;
    return label == "%" || std::abs(real) >= 1000 ? 0 : 2;
}

} // namespace

std::string valueText(const PlugParam& param, float real, const NumberFormat& format)
{
    switch (param.range.taper) {
    case kTaperSwitch:
        return real < 0.5f ? "Off" : "On";
    case kTaperInteger:
    case kTaperSteps6:
    case kTaperSteps12:
        return withUnit(formatInt(truncateToInt(real)), param.label);
    default:
        if (param.label == "Hz")
            return frequencyText(real, format);
        return withUnit(formatShown(real, decimalsOf(param.label, real, format)), param.label);
    }
}

std::string noteName(float hz)
{
    static constexpr std::array<std::string_view, 12> kNames{"C",  "C#", "D",  "D#", "E",  "F",
                                                             "F#", "G",  "G#", "A",  "A#", "B"};
    constexpr int kPlaceOfA = 9;

    const double octavesFromA4 = std::log(static_cast<float>(hz / 440.0)) / std::numbers::ln2;
    // Halves round up, which leaves -6 to just under 6 semitones. For 1000 Hz, 1.184 octaves give
    // A5 and 2.21 semitones, hence note 2 and 21 cents.
    const double nearestA = std::floor(octavesFromA4 + 0.5);
    const double semitones = (octavesFromA4 - nearestA) * 12;
    const double nearestNote = std::floor(semitones + 0.5);

    // Within six semitones of that A, counted from the C below it, where its octave begins.
    const int place = kPlaceOfA + truncateToInt(nearestNote);
    // The place runs from 3 to 15, so it is never negative, and from 12 on it belongs to the next
    // octave: 523.25 Hz is three semitones above A4, place 12, hence C5.
    const int octave = 4 + truncateToInt(nearestA) + place / 12;
    return std::string(kNames[place % 12]) + formatInt(octave) +
           formatSignedInt(truncateToInt((semitones - nearestNote) * 100));
}

} // namespace kelvanor
