/*
 * Hands stereo frames to a reader through a ring of atomic words, without a lock. `feedAnalyser`
 * stores the frames and then publishes its position; `read` starts from that position and copies
 * the latest frames, oldest first. Only one thread may feed at a time, since the position is
 * loaded and stored separately.
 */
#include "plug/AnalyserFeed.h"

#include "dsp/Pair.h"

#include <algorithm>
#include <bit>

namespace kelvanor {
namespace {

/// Left and right.
using Frame [[gnu::vector_size(8)]] = float;

} // namespace

void AnalyserFeed::feedAnalyser(const double* left, const double* right, int frames)
{
    unsigned position = analyserPos.load(std::memory_order_relaxed);
    for (int index = 0; index < frames; ++index) {
        // Both channels share one word, so a reader never pairs halves of different frames. A null
        // `right` is stored as silence.
        const auto frame = __builtin_convertvector(Pair{left[index], right ? right[index] : 0}, Frame);
        ring[position++ % kRingLength].store(std::bit_cast<std::uint64_t>(frame), std::memory_order_relaxed);
    }
    analyserPos.store(position, std::memory_order_release);
}

void AnalyserFeed::read(std::span<double> left, std::span<double> right) const
{
    const auto count =
        static_cast<unsigned>(std::min({left.size(), right.size(), std::size_t{kWindowLength}}));
    // At position 10 with a count of 4, this reads frames 6 to 9.
    unsigned position = analyserPos.load(std::memory_order_acquire) - count;
    for (unsigned index = 0; index < count; ++index) {
        const auto frame =
            std::bit_cast<Frame>(ring[position++ % kRingLength].load(std::memory_order_relaxed));
        left[index] = frame[0];
        right[index] = frame[1];
    }
}

void AnalyserFeed::clear()
{
    for (auto& frame : ring)
        frame.store(0, std::memory_order_relaxed);
}

} // namespace kelvanor
