/*
 * Holds the bands of both channels in one flat array and filters blocks of audio through them.
 * Channel 0's bands are designed, and channel 1's follow. A block of doubles gathers the sections
 * of all bands into one chain per channel and runs the chains together, while a block of floats
 * goes through the bands one after another.
 */
#include "dsp/EQBank.h"

#include "dsp/KelvanorEQ.h"
#include "dsp/SectionChain.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvanor {

namespace {

// Band 3 on channel 1 is at 3 * 2 + 1 = 7. Nothing is checked here; `getBand` does that.
constexpr int indexOf(int band, int channel)
{
    return band * EQBank::kNumChannels + channel;
}

} // namespace

EQBank::EQBank() : bands(kNumBands * kNumChannels)
{
    EQBank::setSampleRate(sampleRate);
}

EQBank::~EQBank() = default;

const EQ* EQBank::getBand(int band, int channel) const
{
    const bool exists = band >= 0 && band < kNumBands && channel >= 0 && channel < kNumChannels;
    return exists ? &bands[indexOf(band, channel)] : nullptr;
}

EQ* EQBank::getBand(int band, int channel)
{
    return const_cast<EQ*>(std::as_const(*this).getBand(band, channel));
}

void EQBank::setSampleRate(float rate)
{
    // A rate that is zero, negative or not finite leaves the old one in place, but the bands are
    // still made stale and reset.
    if (std::isfinite(rate) && rate > 0.0f)
        sampleRate = rate;
    for (KelvanorEQ& band : bands)
        band.setSampleRate(sampleRate);
}

double EQBank::effectiveQ(double q, int band) const
{
    const EQ* filter = getBand(band, 0);
    return filter && filter->getSettings().isPeak() ? interactionQ(filter->getSettings(), q) : q;
}

void EQBank::designBands()
{
    for (int band = 0; band < kNumBands; ++band) {
        KelvanorEQ& leader = bands[indexOf(band, 0)];
        leader.update(true);
        // Must come after the leader's update, or there would be no current design to follow.
        bands[indexOf(band, 1)].follow(leader);
    }
}

void EQBank::processDouble(double* const* channels, int frames, int numChannels)
{
    std::array<std::array<DF1Section*, kNumBands * kMaxSections>, kNumChannels> sections;
    std::array<SectionChain, kNumChannels> chains;
    int numChains = 0;
    for (int channel = 0; channel < std::min(numChannels, kNumChannels); ++channel) {
        if (!channels[channel])
            continue;
        DF1Section** end = sections[channel].data();
        for (int band = 0; band < kNumBands; ++band)
            end = bands[indexOf(band, channel)].beginBlock(end);
        // Chains are packed, so if channel 0 is null, channel 1's takes slot 0, and the call below
        // gets the same chain twice.
        chains[numChains++] = {{sections[channel].data(), end}, channels[channel]};
    }

    if (numChains > 0)
        processChains(chains[0], chains[numChains - 1], frames);
}

void EQBank::processFloat(float* const* channels, int frames, int numChannels)
{
    for (int channel = 0; channel < std::min(numChannels, kNumChannels); ++channel) {
        for (int band = 0; band < kNumBands && channels[channel]; ++band)
            bands[indexOf(band, channel)].processFloat(channels[channel], frames);
    }
}

void EQBank::clearHistory()
{
    for (KelvanorEQ& band : bands)
        band.clearHistory();
}

} // namespace kelvanor
