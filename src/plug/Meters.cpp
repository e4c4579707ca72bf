#include "plug/Meters.h"

#include "dsp/Pair.h"

#include <emmintrin.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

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

Pair higher(Pair a, Pair b)
{
    return _mm_max_pd(a, b);
}

/// Both channels' envelopes. Attack is the faster of the two rates, so it gives the higher result on the way
/// up, and release on the way down: a step is the higher of two straight lines, and needs no branch.
struct Follower {
    MeterBallistics rate;
    Pair envelope;
    double attackKeeps = 1 - rate.attack;
    double releaseKeeps = 1 - rate.release;

    void step(Pair level)
    {
        envelope = higher(envelope * attackKeeps + level * rate.attack,
                          envelope * releaseKeeps + level * rate.release);
    }

    /// Two steps, multiplied out so that they wait for the envelope once. That wait is most of the cost.
    void step(Pair first, Pair second)
    {
        const Pair up = first * rate.attack;
        const Pair down = first * rate.release;
        const Pair thenUp = second * rate.attack;
        const Pair thenDown = second * rate.release;
        const Pair bothUp = up * attackKeeps + thenUp;
        const Pair bothDown = down * releaseKeeps + thenDown;
        const Pair oneOfEach = higher(up * releaseKeeps + thenDown, down * attackKeeps + thenUp);
        envelope = higher(higher(envelope * (attackKeeps * attackKeeps) + bothUp,
                                 envelope * (attackKeeps * releaseKeeps) + oneOfEach),
                          envelope * (releaseKeeps * releaseKeeps) + bothDown);
    }

    /// Four steps with one wait, for an attack that is immediate. Such an attack forgets the envelope, so all
    /// that counts is whether the result comes of one within these four, or of four releases.
    void stepPeaks(const std::array<Pair, 4>& levels)
    {
        Pair attacked = levels[0];
        Pair released = levels[0] * rate.release;
        double keeps = releaseKeeps;
        for (const Pair level : std::span(levels).subspan<1>()) {
            attacked = higher(level, attacked * releaseKeeps + level * rate.release);
            released = released * releaseKeeps + level * rate.release;
            keeps *= releaseKeeps;
        }
        envelope = higher(attacked, envelope * keeps + released);
    }
};

/// -180 dB, far below the meter's lowest row. The rounding below leaves a level that decays by less than it
/// can show in one block where it was, so in silence it would stand there and never read as none.
constexpr double kSilent = 1e-9;

/// Rounds what is too small to matter to 0, and lets nothing stick that could never decay.
double settled(double envelope)
{
    return std::isfinite(envelope) && envelope >= kSilent ? (envelope + 1.0) - 1.0 : 0;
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
    const double* second = right ? right : left;
    const auto levels = [=](int frame) {
        return Pair(_mm_andnot_pd(_mm_set1_pd(-0.0), Pair{left[frame], second[frame]}));
    };

    Follower follower{ballistics, Pair{meterLeft, meterRight}};
    int frame = 0;
    for (; ballistics.attack == 1 && frame + 4 <= frames; frame += 4)
        follower.stepPeaks({levels(frame), levels(frame + 1), levels(frame + 2), levels(frame + 3)});
    for (; frame + 2 <= frames; frame += 2)
        follower.step(levels(frame), levels(frame + 1));
    if (frame < frames)
        follower.step(levels(frame));

    meterLeft.store(settled(follower.envelope[0]), std::memory_order_relaxed);
    followed.store(right ? 2 : 1, std::memory_order_relaxed);
    if (right)
        meterRight.store(settled(follower.envelope[1]), std::memory_order_relaxed);
}

void Meters::detectClipping(const double* left, const double* right, int frames, double threshold)
{
    // Gathers the sign of each sample's headroom. A comparison would keep the loop from being vectorised.
    const auto headroom = [=](double sample) {
        return std::bit_cast<std::int64_t>(threshold - std::abs(sample));
    };
    const double* second = right ? right : left;
    std::int64_t signs = 0;
    for (int frame = 0; frame < frames; ++frame)
        signs |= headroom(left[frame]) | headroom(second[frame]);
    if (signs < 0)
        clipped.store(true, std::memory_order_relaxed);
}

} // namespace kelvanor
