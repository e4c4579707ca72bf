#include "plug/Meters.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvanor {
namespace {

/// After `seconds`, `fractionLeft` of a step is still to go.
struct Approach {
    double fractionLeft;
    double seconds;
};

struct Approaches {
    Approach attack;
    Approach release;
};

constexpr Approach kAtOnce{0, 1};

constexpr std::array<Approaches, 4> kApproachesByType{{
    {kAtOnce, {0.1, 0.3}},        // Digital
    {{0.2, 0.005}, {0.1, 1.5}},   // PPM
    {{0.1, 0.3}, {0.9, 0.3}},     // VU
    {{0.2, 0.01}, {0.0631, 2.8}}, // BBC
}};

/// Attack is the faster of the two, so it gives the higher result on the way up, and release on the way down.
/// Taking the higher needs no branch, and leaves the next sample little to wait for.
double follow(double envelope, double sample, MeterBallistics ballistics)
{
    const double level = std::abs(sample);
    return std::max(envelope * (1 - ballistics.attack) + level * ballistics.attack,
                    envelope * (1 - ballistics.release) + level * ballistics.release);
}

/// Rounds what is too small to matter to 0, and lets nothing stick that could never decay.
double settled(double envelope)
{
    return std::isfinite(envelope) ? (envelope + 1.0) - 1.0 : 0;
}

} // namespace

double meterCoefficient(MeterType type, bool attack, double sampleRate)
{
    const Approach approach = attack ? kApproachesByType[type].attack : kApproachesByType[type].release;
    return 1 - std::pow(approach.fractionLeft, 1 / (sampleRate * approach.seconds));
}

MeterBallistics MeterBallistics::of(MeterType type, double sampleRate)
{
    return {meterCoefficient(type, true, sampleRate), meterCoefficient(type, false, sampleRate)};
}

void Meters::followMeters(const double* left, const double* right, int frames, MeterBallistics ballistics)
{
    // Each step waits for the one before, so a second channel in the same loop comes free.
    const double* second = right ? right : left;
    double leftEnvelope = meterLeft.load(std::memory_order_relaxed);
    double rightEnvelope = meterRight.load(std::memory_order_relaxed);
    for (int frame = 0; frame < frames; ++frame) {
        leftEnvelope = follow(leftEnvelope, left[frame], ballistics);
        rightEnvelope = follow(rightEnvelope, second[frame], ballistics);
    }

    meterLeft.store(settled(leftEnvelope), std::memory_order_relaxed);
    if (right)
        meterRight.store(settled(rightEnvelope), std::memory_order_relaxed);
}

void Meters::detectClipping(const double* samples, int frames, double threshold)
{
    if (std::any_of(samples, samples + frames, [=](double sample) { return std::abs(sample) > threshold; }))
        clipped.store(true, std::memory_order_relaxed);
}

} // namespace kelvanor
