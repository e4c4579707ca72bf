#pragma once

#include "dsp/DF1Section.h"
#include "dsp/HandOff.h"
#include "dsp/Pair.h"
#include "dsp/VectorWidth.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <span>

namespace kelvanor {

/// Digital+'s short correction: a direct FIR over two channels, without latency. The bands glide to each new
/// design, and so does it: a new kernel fades in over as many frames as they take, from the kernel before it.
/// One that comes during a fade adds its own, so that the correction of a band that has settled does not
/// trail it while another one moves. It starts as the unit tap, which it passes through untouched, as it does
/// in Digital.
class CorrectionFilter {
public:
    static constexpr std::size_t kLength = 64;
    static constexpr int kFadeFrames = DF1Section::kRampFrames;
    static constexpr std::array<double, 1> kUnitTap{1.0};

    explicit CorrectionFilter(VectorWidth width = widestVectors()) : width(width) {}

    std::size_t getLength() const { return kLength; }

    /// Loads up to `kLength` taps, and zeros after them. It is taken at the next block. [control thread]
    void setImpulseResponse(std::span<const double> taps);

    /// The next block starts from silence, and with the newest kernel whole, for bands that start whole too.
    /// [any thread]
    void reset() { resetPending.store(true, std::memory_order_relaxed); }
    /// The next block starts from silence, and the fades go on, for bands that go on gliding. [any thread]
    void clearHistory() { clearPending.store(true, std::memory_order_relaxed); }

    /// Filters floats or doubles in place; a null `right` is silence, and so is a non-finite sample, but for
    /// the unit tap, which leaves every sample as it is. [audio thread]
    template <typename Sample>
    void process(Sample* left, Sample* right, int frames);

private:
    using Taps = std::array<double, kLength>;
    using PairTaps = std::array<Pair, kLength>; ///< Each tap for both channels.
    static constexpr std::size_t kChunk = 32;
    /// Fades at once. Designs come at most some 40 times a second, so more than two seldom overlap.
    static constexpr int kMostFades = 4;

    void beginBlock();
    /// Starts fading towards `next`.
    void fadeTo(const PairTaps& next);
    /// The taps that the output now has: the fades' mixture while they last.
    PairTaps heard() const;
    double fadedIn(int fade) const { return 1.0 - static_cast<double>(fadeLeft[fade]) / kFadeFrames; }
    /// Keeps the newest frames for a kernel to come, as if they had passed.
    template <typename Sample>
    void passThrough(const Sample* left, const Sample* right, int frames);

    HandOff<Taps> offered;
    std::atomic<bool> resetPending = false;
    std::atomic<bool> clearPending = false;

    const VectorWidth width;

    // [audio thread]
    /// `kernels[0]` is what the oldest fade started from, and fade i heads from `kernels[i]` for
    /// `kernels[i + 1]`: the output is kernel 0's plus, for each fade, its share of the difference.
    std::array<PairTaps, kMostFades + 1> kernels{PairTaps{Pair{1.0, 1.0}}};
    std::array<int, kMostFades> fadeLeft{};
    int fades = 0;
    bool unit = true; ///< Kernel 0 is the unit tap, and nothing fades.
    /// The frames before the chunk at hand, as many as the kernel reaches back, and then the chunk's own.
    std::array<Pair, kLength - 1 + kChunk> line{};
};

} // namespace kelvanor
