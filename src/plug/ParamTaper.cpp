/*
 * Converts parameter values between their normalised and real forms, with one formula for each
 * taper. The two public functions limit the input, run the taper's formula and limit the result,
 * and some formulas count on that: they can overshoot the range or yield a NaN. No state is kept
 * between calls.
 */
#include "plug/ParamTaper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Saved states hold normalised values, so each formula, and where it rounds, is part of the file format.

namespace kelvanor {
namespace {

/// Lets k / n, rounded down on its way to a float, still select choice k.
constexpr double kChoiceMargin = 0.00001;

// Multiples count from zero, not from the range's minimum: 20 in steps of 6 gives 20 - 2 = 18.
float downToMultiple(float whole, int step)
{
    return whole - static_cast<float>(static_cast<int>(whole) % step);
}

float taperForward(float x, const ParamRange& range)
{
    const auto [min, max, taper] = range;
    const float span = max - min;
    // The extra 1 gives the maximum a share of its own: over 0..3, x = 0.8 gives 3.2 and so 3. At
    // x = 1 this is 4, which `normalizedToReal` limits to 3.
    const float choice = (span + 1) * x + min;
    switch (taper) {
    case kTaperLinear:
        return min + span * x;
    case kTaperLog:
        return min * std::exp(std::log(max / min) * x);
    case kTaperSquare:
        return min + span * (x * x);
    case kTaperCube:
        return min + span * (x * x * x);
    case kTaperInteger:
        return static_cast<float>(std::floor(choice + kChoiceMargin));
    case kTaperSteps6:
        return downToMultiple(static_cast<float>(std::floor(choice + 0.5)), range.stepSize());
    case kTaperSwitch:
        return std::floor(span * x + min);
    case kTaperSteps12:
        return downToMultiple(std::floor(choice), range.stepSize());
    case kTaperSCurve:
        return static_cast<float>(min + span * (0.5 * std::pow(2.0 * x - 1, 3) + 0.5));
    case kTaperOctaves:
        // Whole doublings only: from 1 to 16, x = 0.6 gives 2.4, so 2 octaves and the value 4.
        const double octaves = std::floor(std::log(max / min) * x / std::numbers::ln2);
        return static_cast<float>(std::floor(min * std::exp2(octaves)));
    }
    return 0;
}

float taperInverse(float real, const ParamRange& range)
{
    const auto [min, max, taper] = range;
    // With max equal to min this is 0 / 0, a NaN, which the final limit turns into 0.
    const float fraction = (real - min) / (max - min);
    switch (taper) {
    case kTaperLinear:
    case kTaperSwitch:
        return fraction;
    case kTaperLog:
        return std::log(real / min) / std::log(max / min);
    case kTaperSquare:
        return std::sqrt(fraction);
    case kTaperCube:
        return static_cast<float>(std::cbrt(double{fraction}));
    case kTaperInteger:
    case kTaperSteps6:
    case kTaperSteps12:
        // The lower edge of the choice's share, so over 0..3 the maximum comes back as 0.75, not
        // 1.
        return (real - min) / (max - min + 1);
    case kTaperSCurve:
        return static_cast<float>(0.5 * std::cbrt(2.0 * fraction - 1) + 0.5);
    case kTaperOctaves:
        return std::floor(std::log2(real / min)) / std::log2(max / min);
    }
    return 0;
}

/// Unlike `std::clamp`, it does not let a NaN through.
float limit(float value, float lowest, float highest)
{
    return value > lowest ? std::min(value, highest) : lowest;
}

} // namespace

int ParamRange::stepCount() const
{
    // Rests on the enum's order: a taper inserted before `kTaperCube` would count as continuous.
    if (taper <= kTaperCube)
        return 0;
    return taper == kTaperSwitch ? 1 : static_cast<int>(max - min) / stepSize() + 1;
}

int ParamRange::stepSize() const
{
    if (taper == kTaperSteps12)
        return 12;
    return taper == kTaperSteps6 ? 6 : 1;
}

float normalizedToReal(float normalized, const ParamRange& range)
{
    return limit(taperForward(limit(normalized, 0, 1), range), range.min, range.max);
}

float realToNormalized(float real, const ParamRange& range)
{
    return limit(taperInverse(limit(real, range.min, range.max), range), 0, 1);
}

} // namespace kelvanor
