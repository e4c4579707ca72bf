#pragma once

#include "dsp/BiquadCoefficients.h"

#include <array>
#include <span>

namespace kelvanor {

/// A second-order section at work, in direct form I: its state is plain signal, so it stays valid while the
/// coefficients move. [audio thread]
struct DF1Section {
    static constexpr int kRampFrames = 1000;

    /// The last two samples of a signal, the newer first.
    using History = std::array<double, 2>;

    /// Stable sections form a convex set, so the whole way is stable.
    void startRamp(const BiquadCoefficients& destination);
    void endRamp();
    bool isRamping() const { return rampCounter >= 0; }

    void clearState() { input = output = {}; }

    /// Zeroes state that is all but subnormal, or not finite and so would stay for ever.
    void flushState();

    void processFloat(std::span<float> samples);

    History input{};
    History output{};
    BiquadCoefficients current;
    int rampCounter = -1; ///< The next sample runs target - rampCounter * delta. Negative when idle.
    BiquadCoefficients target;
    BiquadCoefficients delta;
};

/// A channel's samples, and the sections that they pass in turn.
struct SectionChain {
    std::span<DF1Section* const> sections;
    double* samples = nullptr;
};

/// Filters one channel in place. [audio thread]
void processChain(const SectionChain& chain, int frames);

/// Filters two, for the price of one if they have equally many sections. [audio thread]
void processChains(const SectionChain& left, const SectionChain& right, int frames);

} // namespace kelvanor
