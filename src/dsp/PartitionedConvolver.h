#pragma once

#include "dsp/FFT.h"
#include "dsp/HandOff.h"
#include "dsp/Pair.h"
#include "dsp/PartitionSchedule.h"

#include <array>
#include <atomic>
#include <span>
#include <vector>

namespace kelvanor {

/// Runs one FIR kernel over two channels, without latency and at any block size.
///
/// The first 32 taps are a direct filter; the rest are cut into partitions that convolve by FFT, the left
/// channel as real part and the right as imaginary, as `PartitionSchedule` lays out. The short partitions
/// are done whole, each at frames of its own; the long ones come in pairs that have a block's time before
/// their result is heard, so their transforms are done a slice at a time over that block, and no frame
/// carries the work of a long transform whole.
class PartitionedConvolver {
public:
    static constexpr std::size_t kDirectTaps = PartitionSchedule::kDirectTaps;

    /// `length` is a power of two, at least `kDirectTaps`. The kernel starts as zero.
    explicit PartitionedConvolver(std::size_t length, VectorWidth width = widestVectors());

    std::size_t getLength() const { return length; }

    /// Loads `getLength()` taps. What earlier input made of the old kernel plays out. The new kernel is taken
    /// at the next block, or, should a long partition be halfway through its products then, as soon as they
    /// are done, within a block or not: no block of a partition is convolved with part of one kernel and part
    /// of another.
    /// [control thread]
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
    static constexpr std::size_t kRun = PartitionSchedule::kRun;
    using Group = PartitionSchedule::Group;

    struct Kernel {
        std::array<Pair, kDirectTaps> direct{};
        /// Each group's partitions' spectra of 2c bins, scrambled and scaled by 1 / 2c. A real kernel's bins
        /// k and 2c - k are each other's conjugates, and so are the scrambled bins p and 3b - 1 - p of each
        /// octave from b to 2b: but for a lone partition done at once, only the first half of each octave is
        /// kept, c + 1 bins in all.
        std::vector<Complex> spectra;
    };

    /// What a group is doing with its latest block. [audio thread]
    struct Work {
        /// Of the group's last blocks, a ring of one a partition. Once the oldest has met its partition,
        /// its slot takes the products' sum, transformed back, until the next block takes its place.
        std::vector<Complex> spectra;
        std::size_t newest = 0; ///< The ring's slot of the latest block.
        std::size_t filled = 0; ///< Slots with a block since the start.
        std::size_t end = 0;    ///< The frame after the block.
        std::uint32_t done = 0; ///< Steps.

        bool inProducts(const Group& group) const
        {
            return done > group.firstProduct && done < group.endOfProducts;
        }
    };

    void beginBlock();
    /// Takes a new kernel unless a partition is midway through its products.
    void takeKernelWhenClear();
    void advance();
    void runStep(const Group& group, Work& state, const PartitionSchedule::Step& step);
    static std::span<Complex> resultOf(const Group& group, Work& state);
    void addProducts(const Group& group, Work& state, std::size_t from, std::size_t to);
    void filterRun(std::span<Pair> frames);

    const std::size_t length;
    const FftTables tables;
    const PartitionSchedule schedule;
    HandOff<Kernel> kernel;
    std::atomic<bool> resetPending = false;

    // [audio thread]
    std::size_t position = 0;      ///< Frames so far, modulo the length.
    std::vector<Pair> history;     ///< A ring of input, led by a copy of its end for the direct filter.
    std::vector<Pair> accumulator; ///< A ring of what the partitions add to the output from now on.
    std::vector<Work> work;        ///< One for each group.
};

} // namespace kelvanor
