#pragma once

#include "dsp/EQ.h"

#include <vector>

namespace kelvanor {

class KelvanorEQ;

/// Nine bands on each of two channels: 0 is HPF, 1 to 6 are Band1 to Band6, 7 is LPF and 8 is HPF2.
///
/// [control thread], but for the operations marked otherwise.
class EQBank {
public:
    static constexpr int kNumBands = 9;
    static constexpr int kNumChannels = 2;
    static constexpr int kAllChannels = -1;

    EQBank();
    EQBank(const EQBank&) = delete;
    EQBank& operator=(const EQBank&) = delete;
    virtual ~EQBank();

    /// Null if there is no such band or channel.
    EQ* getBand(int band, int channel);
    const EQ* getBand(int band, int channel) const;

    /// Makes every design stale, and the next block starts from silence. Safe while audio runs.
    virtual void setSampleRate(float rate);
    float getSampleRate() const { return sampleRate; }

    // These only store: the sound changes at the next forced `recalculate`.
    void setSettings(BandSettings value, int band, int channel)
    {
        set(&EQ::setSettings, value, band, channel);
    }
    void setBypass(int value, int band, int channel) { set(&EQ::setBypass, value, band, channel); }
    void setType(int value, int band, int channel) { set(&EQ::setType, value, band, channel); }
    void setFrequency(float value, int band, int channel) { set(&EQ::setFrequency, value, band, channel); }
    void setOrder(int value, int band, int channel) { set(&EQ::setOrder, value, band, channel); }
    void setGain(float value, int band, int channel) { set(&EQ::setGain, value, band, channel); }
    void setQ(float value, int band, int channel) { set(&EQ::setQ, value, band, channel); }
    void setShift(float value, int band, int channel) { set(&EQ::setShift, value, band, channel); }
    void setMusicality(float value, int band, int channel) { set(&EQ::setMusicality, value, band, channel); }
    void setReserved(float value, int band, int channel) { set(&EQ::setReserved, value, band, channel); }

    virtual void recalculate(bool /*force*/) {}

    /// What the gain/Q interaction makes of `q` in `band`; `q` itself unless that is a bell or band-pass.
    double effectiveQ(double q, int band) const;

    /// Filters the first two `channels` in place, skipping null ones. [audio thread]
    virtual void processDouble(double* const* channels, int frames, int numChannels);
    virtual void processFloat(float* const* channels, int frames, int numChannels);

    /// Forgets the audio heard so far, and ends every ramp, since silence needs none. [audio thread]
    virtual void clearHistory();

protected:
    /// Designs channel 0's changed bands, and has channel 1 follow them.
    void designBands();

private:
    template <typename Value>
    void set(void (EQ::*setter)(Value), Value value, int band, int channel)
    {
        for (int each = 0; each < kNumChannels; ++each) {
            EQ* filter = getBand(band, each);
            if (filter && (channel == each || channel == kAllChannels))
                (filter->*setter)(value);
        }
        recalculate(false);
    }

    std::vector<KelvanorEQ> bands; ///< The channels of a band are neighbours.
    float sampleRate = 44100.0f;
};

} // namespace kelvanor
