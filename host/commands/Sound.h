#pragma once

#include "platform/protocol/Types.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kelvanor::host {

inline constexpr int kMostChannels = 2;

struct SoundFormat {
    int sampleRate = 0;
    int channels = 0;
    std::int64_t frames = 0;

    AAX_Stem stem() const { return channels == 1 ? AAX_Stem::kMono : AAX_Stem::kStereo; }
};

/// Mono or stereo audio in memory, one channel after the other.
class Sound {
public:
    explicit Sound(const SoundFormat& shape) : form(shape), samples(shape.channels * shape.frames) {}

    const SoundFormat& format() const { return form; }

    float* channel(int index) { return samples.data() + index * form.frames; }
    const float* channel(int index) const { return samples.data() + index * form.frames; }

    /// For a render call. The second pointer of a mono sound is the first again.
    std::array<float*, kMostChannels> channelsFrom(std::int64_t frame)
    {
        return {channel(0) + frame, channel(form.channels - 1) + frame};
    }

    void silence() { std::ranges::fill(samples, 0.0f); }

private:
    SoundFormat form;
    std::vector<float> samples;
};

} // namespace kelvanor::host
