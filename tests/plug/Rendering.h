/*
 * Makes test signals, sends them through a plug's effect record and compares the results. A test
 * typically renders noise(), builds what it expects with mix(), delayed() or slice(), and passes
 * both to areClose(). Signals are held as doubles even when the plug is run in floats.
 */
#pragma once

#include "plug/Plug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace kelvanor::test {

using Signal = std::vector<double>;
using Stereo = std::array<Signal, 2>; ///< The second is empty for mono.

// The seed is fixed, so equal lengths give equal noise. The second channel continues the sequence
// where the first ends, so the two differ, and its content depends on the length.
inline Stereo noise(int frames)
{
    std::mt19937 random(1);
    Stereo audio{Signal(frames), Signal(frames)};
    for (Signal& channel : audio)
        std::ranges::generate(channel, [&] { return std::uniform_real_distribution(-0.25f, 0.25f)(random); });
    return audio;
}

// The result is as long as the first signal. An empty second counts as silence; any other must be
// at least as long as the first, as its length is not checked.
inline Signal mix(double a, const Signal& first, double b = 0, const Signal& second = {})
{
    Signal sum(first.size());
    for (std::size_t frame = 0; frame < sum.size(); ++frame)
        sum[frame] = a * first[frame] + (second.empty() ? 0 : b * second[frame]);
    return sum;
}

// Keeps the length by dropping the end: {1, 2, 3} delayed by 1 becomes {0, 1, 2}.
inline Signal delayed(Signal signal, int frames)
{
    signal.insert(signal.begin(), frames, 0);
    signal.resize(signal.size() - frames);
    return signal;
}

// Takes the frames from "from" up to but not including "to", out of both channels.
inline Stereo slice(const Stereo& audio, int from, int to)
{
    return {Signal(audio[0].begin() + from, audio[0].begin() + to),
            Signal(audio[1].begin() + from, audio[1].begin() + to)};
}

// The expected signal sets the length: an empty channel there is skipped, and extra frames in the
// actual one are ignored. Too few make at() throw.
inline testing::AssertionResult areClose(const Stereo& actual, const Stereo& expected,
                                         double tolerance = 1e-7)
{
    for (int channel = 0; channel < 2; ++channel) {
        for (std::size_t frame = 0; frame < expected[channel].size(); ++frame) {
            // Written as a negated "<=" so that NaN, for which every comparison is false, counts
            // as a difference.
            if (!(std::abs(actual[channel].at(frame) - expected[channel][frame]) <= tolerance))
                return testing::AssertionFailure()
                       << "channel " << channel << ", frame " << frame << ": " << actual[channel][frame]
                       << " for " << expected[channel][frame];
        }
    }
    return testing::AssertionSuccess();
}

/// In place, through the effect record, in blocks of the given sizes in turn.
template <typename Sample = double>
Stereo render(Plug& plug, const Stereo& input, const std::vector<int>& blocks = {700})
{
    std::vector<Sample> left(input[0].begin(), input[0].end());
    std::vector<Sample> right(input[1].begin(), input[1].end());
    AEffect* effect = plug.getAeffect();
    for (int done = 0, turn = 0, frames = 0; done < std::ssize(left); done += frames, ++turn) {
        // The last block is cut to what is left: 1500 frames in blocks of 700 run as 700, 700 and
        // 100. The list must not be empty, and its sizes must be positive for the loop to advance.
        frames = std::min<int>(blocks[turn % blocks.size()], left.size() - done);
        // A mono signal passes null as its second channel.
        const std::array channels{left.data() + done, right.empty() ? nullptr : right.data() + done};
        if constexpr (std::is_same_v<Sample, float>)
            effect->processReplacing(effect, channels.data(), channels.data(), frames);
        else
            effect->processDoubleReplacing(effect, channels.data(), channels.data(), frames);
    }
    return {Signal(left.begin(), left.end()), Signal(right.begin(), right.end())};
}

} // namespace kelvanor::test
