#pragma once

#include "dsp/FFT.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvanor {

/// How `PartitionedConvolver` cuts a kernel, and when it does the work of each cut, as plain data.
///
/// Past the first `kDirectTaps` taps, which are a direct filter, the kernel is cut into groups of partitions
/// of one size c. Up to 1024 taps there is one of each size, holding taps c to 2c - 1, as its transforms are
/// cheap enough to do at once; then three of the next size, and pairs of each doubling size from twice their
/// size on, up to a quarter of the length. A group's block is c frames of input. It shares one forward
/// transform of 2c points, whose spectrum stays for the group's later partitions, and one inverse transform
/// of the sum of products.
///
/// A group whose first tap lies at its size is done whole as its block ends, which is where c / 2 is the
/// position's lowest set bit, so that no two such groups fall on one run. A pair, whose first tap lies c
/// past c, has as many frames before its result is first heard: its block ends at a multiple of c, and its
/// work is cut into steps of one or two thousand points and spread over that window, each run bringing the
/// work done up to its share of the whole. Only the steps that read the kernel are paced faster than their
/// cost, so that a new kernel waits briefly for them: the runs that do them carry up to 19 times the pair's
/// mean cost a run, and any other run its share and at most one step more, up to 10 times the mean.
class PartitionSchedule {
public:
    static constexpr std::size_t kDirectTaps = 32;
    /// Work is done only at multiples of this, so the frames between go through together.
    static constexpr std::size_t kRun = kDirectTaps / 2;

    struct Step {
        enum class Kind : std::uint8_t {
            kGather,     ///< Copies input points `from` to `to` of the block, and zeros the rest of 2c.
            kForward,    ///< Runs piece `from` of the forward transform, and sums the products of the bins
                         ///< that it finishes with the kernel's.
            kInverse,    ///< Runs piece `from` of the inverse transform.
            kConvolve,   ///< Of a lone partition: transforms, multiplies and transforms back, at once.
            kOverlapAdd, ///< Adds result points `from` to `to` to what is due.
        };
        Kind kind;
        std::uint32_t from;
        std::uint32_t to;
        double cost; ///< In passes over one point, as `FftPieces::cost` counts.
    };

    struct Group {
        std::size_t size;     ///< c, the taps of a partition and frames of a block.
        std::size_t count;    ///< Its partitions, which follow each other.
        std::size_t firstTap; ///< Of its first partition.
        std::size_t spectra;  ///< Where its kernel's spectra start.
        std::size_t bins;     ///< Of each spectrum: all 2c for a `kConvolve`, else the c + 1 that are kept.
        std::size_t phase;    ///< Its blocks end where the position is this, modulo c.
        FftPieces forward;
        FftPieces inverse;
        std::vector<Step> steps;
        /// How many steps are done by the end of each run of its window, which starts as the block ends.
        std::vector<std::uint32_t> due;
        std::uint32_t firstProduct;  ///< The steps that read the kernel are those from here...
        std::uint32_t endOfProducts; ///< ...to before here.

        /// The frames from the end of its block to the first output it adds to.
        std::size_t slack() const { return firstTap - size; }
    };

    /// `length` is a power of two, at least `kDirectTaps`.
    explicit PartitionSchedule(std::size_t length);

    std::size_t getLength() const { return length; }
    const std::vector<Group>& getGroups() const { return groups; }

    /// The bins of all the kernel's spectra.
    std::size_t spectrumBins() const { return bins; }

private:
    std::size_t length;
    std::vector<Group> groups;
    std::size_t bins = 0;
};

} // namespace kelvanor
