#pragma once

#include "dsp/Pair.h"
#include "dsp/Vectors.h"

#include <array>
#include <cstddef>
#include <span>

namespace kelvanor {

/// The frame, with silence in place of either sample that is not finite, and the other kept: multiplying by
/// zero gives zero only for a finite number.
inline Pair finiteOrZero(Pair frame)
{
    return frame * 0.0 == 0.0 ? frame : Pair{};
}

namespace direct {

/// `Count` vectors of output at once: their sums do not wait for each other, and share each tap.
template <typename Vector, std::size_t Count>
void addDirect(Pair* output, const Pair* input, std::span<const Pair> taps)
{
    constexpr std::size_t kPairs = kPairsIn<Vector>;
    std::array<Vector, Count> sums;
    for (std::size_t i = 0; i < Count; ++i)
        sums[i] = loadVector<Vector>(output + i * kPairs);
    for (const Pair& tap : taps) {
        const auto factor = fromPairs<Vector>([&](int) { return tap; });
        for (std::size_t i = 0; i < Count; ++i)
            sums[i] += factor * loadVector<Vector>(input + i * kPairs);
        --input;
    }
    for (std::size_t i = 0; i < Count; ++i)
        storeVector(output + i * kPairs, sums[i]);
}

} // namespace direct

/// Adds to each frame of `output` the sum of `taps`, a pair for the two channels, times the input frames
/// that end at the matching one of `input`, the newest first. [audio thread]
inline void addDirect(std::span<Pair> output, const Pair* input, std::span<const Pair> taps,
                      VectorWidth width)
{
    withVectors(width, [&]<typename Vector>() {
        constexpr std::size_t kVectors = 8;
        constexpr std::size_t kFrames = kVectors * kPairsIn<Vector>;
        std::size_t done = 0;
        for (; done + kFrames <= output.size(); done += kFrames)
            direct::addDirect<Vector, kVectors>(&output[done], input + done, taps);
        for (; done < output.size(); ++done)
            direct::addDirect<Pair, 1>(&output[done], input + done, taps);
    });
}

} // namespace kelvanor
