/*
 * Moves a section's coefficients to a new design while it filters. startRamp() chooses between a
 * straight line and a Glide, advanceRamp() makes one step before each sample, and processFloat()
 * runs the recursion on the stored history.
 */
#include "dsp/DF1Section.h"

#include <algorithm>
#include <cmath>

namespace kelvanor {

void DF1Section::startRamp(const BiquadCoefficients& destination, bool alongGlide)
{
    constexpr double kStep = 1.0 / kRampFrames;
    target = destination;
    delta = {(target.b0 - current.b0) * kStep, (target.b1 - current.b1) * kStep,
             (target.b2 - current.b2) * kStep, (target.a1 - current.a1) * kStep,
             (target.a2 - current.a2) * kStep};
    // The first linear step sets the counter to 999 and yields the starting coefficients; the step
    // that sets it to -1 yields the target.
    rampCounter = kRampFrames;
    glide.reset();
    if (!(alongGlide ? Glide::isPossible(current, target) : Glide::isNeeded(current, target)))
        return;
    glide.emplace(current, target, kRampFrames);
    if (current == BiquadCoefficients{})
        output = input; // The identity is about to get poles, which would ring with any difference.
}

void DF1Section::advanceRamp()
{
    if (glide && rampCounter > 0) {
        current = glide->next();
        --rampCounter;
    } else if (isRamping()) {
        // When a glide's counter reaches 0, this step also drops it and lands exactly on the
        // target.
        moveRampTo(rampCounter - 1);
    }
}

void DF1Section::moveRampTo(int stepsLeft)
{
    glide.reset();
    rampCounter = std::max(stepsLeft, -1);
    // Worked out from the target each time, so rounding does not build up.
    current = onRamp(target, delta, rampCounter + 1.0);
}

void DF1Section::processFloat(std::span<float> samples)
{
    // Adding and taking away an offset rounds to zero whatever is far smaller.
    constexpr double kStateOffset = 1e-30;
    constexpr double kOutputOffset = 1e-15;

    // A non-finite output would feed back into every later sample.
    if (!std::isfinite(output[0]))
        clearState();
    for (float& sample : samples) {
        advanceRamp();
        const double y = current.b0 * sample + current.b1 * input[0] + current.b2 * input[1] -
                         current.a1 * output[0] - current.a2 * output[1];
        // Saves the input before the sample is overwritten with the output.
        input = {sample, input[0]};
        output = {y + kStateOffset - kStateOffset, output[0]};
        sample =
            static_cast<float>(static_cast<float>(static_cast<float>(y) + kOutputOffset) - kOutputOffset);
    }
}

} // namespace kelvanor
