/*
 * Stores a band's parameters and evaluates its analog prototype, against which `correctionRatio`
 * weighs the digital response that a derived class reports.
 */
#include "dsp/EQ.h"

#include <algorithm>

namespace kelvanor {

void EQ::setSampleRate(float hz)
{
    sampleRate = hz;
    invalidate();
    reset();
}

void EQ::setSettings(BandSettings band)
{
    settings = band;
    // Limits the order just copied, so that 0 becomes 1, and makes the one `update(false)` call
    // for the whole set.
    setOrder(band.order);
}

void EQ::setOrder(int order)
{
    store(settings.order, std::clamp(order, 1, kMaxOrder));
}

Prototype EQ::getPrototype(bool ignoreBypass) const
{
    BandSettings band = settings;
    if (ignoreBypass)
        band.bypass = 0;
    return analogPrototype(band);
}

float EQ::prototypeMagnitude(float hz, bool ignoreBypass) const
{
    return analogMagnitude(hz, getPrototype(ignoreBypass), settings.order);
}

float EQ::prototypePhase(float hz) const
{
    return analogPhase(hz, getPrototype(), settings.order);
}

float EQ::correctionRatio(float hz) const
{
    return prototypeMagnitude(hz, false) / magnitudeAt(hz);
}

} // namespace kelvanor
