#pragma once

#include "dsp/FFT.h"
#include "dsp/HandOff.h"
#include "dsp/Pair.h"

#include <array>
#include <atomic>
#include <span>
#include <vector>

namespace kelvanor {

/// Runs one FIR kernel over two channels, without latency and at any block size.
///
/// The first 32 taps are a direct filter. Each partition c = 32, 64, ... holds the taps c to 2c - 1, and
/// every c frames convolves the last c of them by FFT, the left channel as real part and the right as
/// imaginary. It does so where the position's lowest set bit is c / 2, so no two partitions fall on one
/// frame.
class PartitionedConvolver {
public:
    static constexpr std::size_t kDirectTaps = 32;

    /// `length` is a power of two, at least `kDirectTaps`. The kernel starts as zero.
    explicit PartitionedConvolver(std::size_t length, VectorWidth width = widestVectors());

    std::size_t getLength() const { return length; }

    /// Loads `getLength()` taps. What earlier input made of the old kernel plays out. [control thread]
    void setImpulseResponse(std::span<const double> taps);

    /// The next block starts from silence. [any thread]
    void reset() { resetPending.store(true, std::memory_order_relaxed); }

    /// Filters floats or doubles in place; a null `right` is silence. So is a non-finite sample, which would
    /// otherwise spread over both channels and the kernel's whole length. [audio thread]
    template <typename Sample>
    void process(Sample* left, Sample* right, int frames);

    void processStereo(double& left, double& right) { process(&left, &right, 1); }
    void processMono(double& sample) { process<double>(&sample, nullptr, 1); }

private:
    /// Partitions complete only at multiples of this, so the frames between them go through together.
    static constexpr std::size_t kRun = kDirectTaps / 2;

    struct Kernel {
        std::array<Pair, kDirectTaps> direct{};
        std::vector<Complex> spectra; ///< Partition c's 2c bins start at 2c. Scrambled, and scaled by 1 / 2c.
    };

    void beginBlock();
    void completePartition();
    void filterRun(std::span<Pair> frames);

    const std::size_t length;
    const FftTables tables;
    HandOff<Kernel> kernel;
    std::atomic<bool> resetPending = false;

    // [audio thread]
    std::size_t position = 0;      ///< Frames so far, modulo the length.
    std::vector<Pair> history;     ///< A ring of input, led by a copy of its end for the direct filter.
    std::vector<Pair> accumulator; ///< A ring of what the partitions add to the output from now on.
    std::vector<Complex> scratch;
};

} // namespace kelvanor
