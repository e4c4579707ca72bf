#pragma once

#include "dsp/BiquadCoefficients.h"
#include "dsp/Glide.h"

#include <array>
#include <optional>
#include <span>

namespace kelvanor {

/// A second-order section at work, in direct form I: its state is plain signal, so it stays valid while the
/// coefficients move. [audio thread]
struct DF1Section {
    static constexpr int kRampFrames = 1000;

    /// The last two samples of a signal, the newer first.
    using History = std::array<double, 2>;

    /// The ramp is a straight line, which is stable all the way since stable sections form a convex set,
    /// unless it is so long as to need a `Glide`, or `alongGlide` asks for one where it can be.
    void startRamp(const BiquadCoefficients& destination, bool alongGlide = false);
    /// Makes `current` those of the next sample.
    void advanceRamp();
    /// `stepsLeft` is the counter's new value. A glide cannot skip, other than to its end.
    void moveRampTo(int stepsLeft);
    void endRamp() { moveRampTo(-1); }
    bool isRamping() const { return rampCounter >= 0; }

    void clearState() { input = output = {}; }

    /// For doubles, see `SectionChain`.
    void processFloat(std::span<float> samples);

    History input{};
    History output{};
    BiquadCoefficients current; ///< Those of the last sample.
    int rampCounter = -1;       ///< The steps left at the next sample; negative when no ramp runs.
    BiquadCoefficients target;
    BiquadCoefficients delta;
    std::optional<Glide> glide; ///< Takes the place of `delta` while it lasts.
};

/// For plain coefficients and vectors of them alike.
template <typename Coefficients, typename Value>
Coefficients onRamp(const Coefficients& target, const Coefficients& delta, Value stepsLeft)
{
    return {target.b0 - stepsLeft * delta.b0, target.b1 - stepsLeft * delta.b1,
            target.b2 - stepsLeft * delta.b2, target.a1 - stepsLeft * delta.a1,
            target.a2 - stepsLeft * delta.a2};
}

} // namespace kelvanor
