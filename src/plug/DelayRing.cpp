#include "plug/DelayRing.h"

#include <algorithm>

namespace kelvanor {

void DelayRing::write(const double* samples, int frames)
{
    const int beforeWrap = std::min(frames, length() - position);
    std::copy_n(samples, beforeWrap, ring.begin() + position);
    std::copy_n(samples + beforeWrap, frames - beforeWrap, ring.begin());
    position = (position + frames) % length();
}

void DelayRing::read(double* samples, int frames, int delay) const
{
    // A new ring and its kernel reach the audio thread apart, so for one block they may not match.
    if (delay + frames > length()) {
        std::fill_n(samples, frames, 0.0);
        return;
    }

    const int start = (position + length() - delay - frames) % length();
    const int beforeWrap = std::min(frames, length() - start);
    std::copy_n(ring.begin() + start, beforeWrap, samples);
    std::copy_n(ring.begin(), frames - beforeWrap, samples + beforeWrap);
}

} // namespace kelvanor
