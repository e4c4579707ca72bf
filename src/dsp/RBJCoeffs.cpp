/*
 * Designs a band afresh on a forced update, unless its settings leave nothing to filter, in which
 * case it is faded out and no coefficients are set.
 */
#include "dsp/RBJCoeffs.h"

#include "dsp/StartDesigns.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvanor {

namespace {

constexpr float kSmallestGain = 0.01f; ///< dB

/// As a share of the sample rate. It leaves alone the highest band there is, 22 kHz, at 44.1 kHz.
constexpr float kHighestCorner = 0.499f;

} // namespace

void RBJCoeffs::update(bool force)
{
    if (!force || fadeOutIfOff())
        return;

    const BandSettings band = designableSettings();
    const Prototype prototype = angularPrototype(band);
    Sections sections;
    for (int i = 0; i < sectionCount(band.order); ++i)
        sections[i] = bilinearTransform(prototype[i], getSampleRate(), band.frequency);
    setCoefficients(sections);
}

bool RBJCoeffs::fadeOutIfOff()
{
    const BandSettings& band = getSettings();
    // Only shelves and bells are flat without gain; a pass filter still filters at 0 dB.
    const bool flat = (band.isShelf() || band.type == kEQBell) && std::abs(band.gain) < kSmallestGain;
    const bool off = band.bypass || band.type == kEQOff || flat;
    // Called with false as well, so that a band that has an effect again becomes active.
    setInactive(off);
    if (off)
        setIdentity(false);
    return off;
}

BandSettings RBJCoeffs::designableSettings() const
{
    BandSettings band = getSettings();
    // The transform's tangent has its pole at half the sample rate and is negative just beyond. At
    // 48 kHz the corner stops at 23952 Hz.
    band.frequency = std::min(band.frequency, kHighestCorner * getSampleRate());
    return band;
}

Prototype RBJCoeffs::angularPrototype(BandSettings band)
{
    band.frequency = static_cast<float>(2.0 * std::numbers::pi * band.frequency);
    return analogPrototype(band);
}

} // namespace kelvanor
