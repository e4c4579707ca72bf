#pragma once

#include "dsp/AnalogPrototype.h"
#include "dsp/BandSettings.h"
#include "dsp/BiquadCoefficients.h"

namespace kelvanor {

/// One band of one channel: its parameters, and the seam between the half that designs its sections and the
/// half that runs them. A setter only stores; the sound changes at the next forced `update`.
///
/// [control thread], but for the operations marked otherwise.
class EQ {
public:
    EQ() = default;
    EQ(const EQ&) = delete;
    EQ& operator=(const EQ&) = delete;
    virtual ~EQ() = default;

    /// Makes the design stale and clears the filter's state.
    void setSampleRate(float hz);
    /// Here and in `setOrder`, the order is limited to 1 to `kMaxOrder`.
    void setSettings(BandSettings band);
    void setBypass(int bypass) { store(settings.bypass, bypass); }
    void setType(int type) { store(settings.type, type); }
    void setFrequency(float hz) { store(settings.frequency, hz); }
    void setOrder(int order);
    void setGain(float decibels) { store(settings.gain, decibels); }
    void setQ(float q) { store(settings.q, q); }
    void setShift(float percent) { store(settings.shift, percent); }
    void setMusicality(float decibels) { store(settings.musicality, decibels); }
    /// A spare parameter, which no design reads.
    void setReserved(float value) { store(reserved, value); }
    /// Whether Digital+'s short correction follows the band. It can make up for broad misses of the band's
    /// sections, but not for narrow ones, and so may change what the best sections are.
    void setCorrected(bool value) { store(corrected, value); }

    const BandSettings& getSettings() const { return settings; }
    float getSampleRate() const { return sampleRate; }
    int getBypass() const { return settings.bypass; }
    int getType() const { return settings.type; }
    float getFrequency() const { return settings.frequency; }
    int getOrder() const { return settings.order; }
    float getGain() const { return settings.gain; }
    float getQ() const { return settings.q; }
    float getShift() const { return settings.shift; }
    float getMusicality() const { return settings.musicality; }
    float getReserved() const { return reserved; }
    bool isCorrected() const { return corrected; }

    /// An inactive band is skipped once its ramp has run out. The flag travels with the next coefficients.
    void setInactive(int value) { inactive = value; }
    int isInactive() const { return inactive; }

    /// With s in Hz. For a whole curve, call this once and `analogMagnitude` at each point.
    Prototype getPrototype(bool ignoreBypass = false) const;
    float prototypeMagnitude(float hz, bool ignoreBypass) const;
    float prototypePhase(float hz) const;
    /// The gain that would make the digital response the prototype's.
    float correctionRatio(float hz) const;

    // The designing half.

    virtual void update(bool /*force*/) {}
    /// Whether the parameters differ from those that `storeParameters` last saw.
    virtual bool parametersChanged() const { return false; }
    virtual void storeParameters() {}
    /// Makes the next forced `update` design, changed or not.
    virtual void invalidate() {}

    // The running half.

    /// Starts a linear ramp from the coefficients in use to the first `count` of `sections`.
    virtual void setCoefficients(const Sections& /*sections*/, int /*count*/) {}
    /// The same, with as many sections as the band's order asks for.
    void setCoefficients(const Sections& sections) { setCoefficients(sections, sectionCount(getOrder())); }
    virtual void setIdentity(bool /*immediate*/) {}
    /// Where the ramp is heading.
    virtual Sections getCoefficients() const { return {}; }
    /// The digital response, of the coefficients where the ramp is heading.
    virtual float magnitudeAt(float /*hz*/) const { return 1.0f; }
    /// The next block starts from silence. [any thread]
    virtual void reset() {}
    /// Filters `samples` in place. [audio thread]
    virtual void processDouble(double* /*samples*/, int /*frames*/) {}
    virtual void processFloat(float* /*samples*/, int /*frames*/) {}

private:
    template <typename Value>
    void store(Value& parameter, Value value)
    {
        parameter = value;
        update(false);
    }

    BandSettings settings;
    int inactive = 0;
    float reserved = 1.0f;
    bool corrected = false;
    float sampleRate = 44100.0f;
};

} // namespace kelvanor
