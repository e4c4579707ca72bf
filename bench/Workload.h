#pragma once

#include "dsp/EQBank.h"

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace kelvanor::bench {

inline constexpr float kSampleRate = 48000.0f;
inline constexpr int kBlockFrames = 512;

/// Every benchmark that counts items, which are stereo frames, is shown as a multiple of this one.
inline constexpr char kYardstick[] = "plain_cascade";

/// By band index: six bells, both high-passes and the low-pass, which is twelve sections a channel.
inline constexpr std::array<BandSettings, EQBank::kNumBands> kWorkload{{
    {.type = kEQHighPass, .order = 3, .bypass = 0, .frequency = 40.0f},
    {.type = kEQBell, .bypass = 0, .frequency = 100.0f, .gain = 6.0f},
    {.type = kEQBell, .bypass = 0, .frequency = 250.0f, .gain = -6.0f},
    {.type = kEQBell, .bypass = 0, .frequency = 700.0f, .gain = 6.0f},
    {.type = kEQBell, .bypass = 0, .frequency = 2000.0f, .gain = -6.0f},
    {.type = kEQBell, .bypass = 0, .frequency = 5000.0f, .gain = 6.0f},
    {.type = kEQBell, .bypass = 0, .frequency = 10000.0f, .gain = -6.0f},
    {.type = kEQLowPass, .order = 3, .bypass = 0, .frequency = 16000.0f},
    {.type = kEQHighPass, .order = 3, .bypass = 0, .frequency = 25.0f},
}};

/// Sets the rate and the bands; the caller's `setMode` designs them.
void loadWorkload(EQBank& bank);

/// A block of stereo noise for work that is done in place.
template <typename Sample>
class NoiseBlock {
public:
    explicit NoiseBlock(int frames) : noise(2 * frames), work(2 * frames), channels{&work[0], &work[frames]}
    {
        std::minstd_rand random;
        std::uniform_real_distribution<Sample> level(-0.25, 0.25);
        std::ranges::generate(noise, [&] { return level(random); });
    }

    /// The two channels, with the last pass's output replaced by the noise again.
    Sample** refilled()
    {
        std::ranges::copy(noise, work.begin());
        return channels.data();
    }

private:
    std::vector<Sample> noise;
    std::vector<Sample> work;
    std::array<Sample*, 2> channels;
};

} // namespace kelvanor::bench
