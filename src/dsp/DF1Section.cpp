#include "dsp/DF1Section.h"

#include <algorithm>
#include <cmath>

namespace kelvanor {

void DF1Section::startRamp(const BiquadCoefficients& destination)
{
    constexpr double kStep = 1.0 / kRampFrames;
    target = destination;
    delta = {(target.b0 - current.b0) * kStep, (target.b1 - current.b1) * kStep,
             (target.b2 - current.b2) * kStep, (target.a1 - current.a1) * kStep,
             (target.a2 - current.a2) * kStep};
    rampCounter = kRampFrames;
}

void DF1Section::moveRampTo(int stepsLeft)
{
    rampCounter = std::max(stepsLeft, -1);
    current = onRamp(target, delta, rampCounter + 1.0);
}

void DF1Section::processFloat(std::span<float> samples)
{
    // Adding and taking away an offset rounds to zero whatever is far smaller.
    constexpr double kStateOffset = 1e-30;
    constexpr double kOutputOffset = 1e-15;

    if (!std::isfinite(output[0]))
        clearState();
    for (float& sample : samples) {
        if (isRamping())
            moveRampTo(rampCounter - 1);
        const double y = current.b0 * sample + current.b1 * input[0] + current.b2 * input[1] -
                         current.a1 * output[0] - current.a2 * output[1];
        input = {sample, input[0]};
        output = {y + kStateOffset - kStateOffset, output[0]};
        sample =
            static_cast<float>(static_cast<float>(static_cast<float>(y) + kOutputOffset) - kOutputOffset);
    }
}

} // namespace kelvanor
