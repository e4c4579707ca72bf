#pragma once

#include "dsp/EQBank.h"
#include "dsp/EQProcessMode.h"
#include "dsp/HandOff.h"

#include <memory>

namespace kelvanor {

class CorrectionFilter;
class KernelDesigner;
class PartitionedConvolver;

/// The bank in its five process modes. It is silent until the first `setMode`.
///
/// [control thread], but for the operations marked otherwise.
class FFTEQBank : public EQBank {
public:
    static constexpr int kShortLength = 64;
    static constexpr int kDefaultLongLength = 8192;
    static constexpr int kMaxLongLength = 131072;

    FFTEQBank();
    ~FFTEQBank() override;

    /// Redesigns, also if the mode stays. A mode out of range counts as the nearest.
    void setMode(int newMode);

    /// Sets the long kernel's taps, a power of two up to `kMaxLongLength`, and redesigns if that is a change.
    void setFFTSize(int length);

    void setSampleRate(float rate) override;
    void recalculate(bool force) override;

    /// In frames, of the mode and length last set: what to tell the host. See also `beginBlock`.
    int getLatency() const;

    // The responses of all nine bands together.
    float prototypeMagnitude(float hz) const;
    float prototypePhase(float hz) const;
    float magnitudeAt(float hz) const;
    float correctionRatio(float hz) const;

    /// Settles the mode and length that the next process call will run, and returns their latency. It may be
    /// left out, or called for a block that bypasses the bank. [audio thread]
    int beginBlock();

    /// The FIR stage needs exactly one or two channels, and is left out otherwise. It takes a non-finite
    /// sample as zero, but where it is the unit tap, as in Digital, which leaves every sample as it is.
    /// [audio thread]
    void processDouble(double* const* channels, int frames, int numChannels) override;
    void processFloat(float* const* channels, int frames, int numChannels) override;

    /// Cheap to repeat: the next block does the zeroing, of the long convolver's 32 bytes for each tap, or of
    /// Digital+'s short history. [audio thread]
    void clearHistory() override;

private:
    /// What a block runs. It travels whole, so that the latency is always that of the kernel.
    struct Route {
        bool runsBands = true;
        int latency = 0;
        std::shared_ptr<PartitionedConvolver> convolver; ///< In the long modes.
        std::shared_ptr<CorrectionFilter> correction;    ///< In Digital and Digital+.
    };

    /// Makes the newest route current. [audio thread]
    void takeRoute();

    template <typename Sample, typename RunBands>
    void process(Sample* const* channels, int frames, int numChannels, RunBands runBands);

    EQProcessMode mode = kModeDigital;
    int longLength = kDefaultLongLength;
    std::unique_ptr<KernelDesigner> designer;
    Route sent;

    HandOff<Route> route;
    bool blockBegun = false; ///< [audio thread]
};

} // namespace kelvanor
