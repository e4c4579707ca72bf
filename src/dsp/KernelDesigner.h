#pragma once

#include "dsp/EQProcessMode.h"
#include "dsp/FFT.h"
#include "dsp/KaiserWindow.h"

#include <span>
#include <vector>

namespace kelvanor {

class EQBank;
class PartitionedConvolver;

/// Turns the bands of a bank's channel 0 into FIR kernels, by sampling their response and windowing its
/// transform. It keeps tables and buffers from one design to the next, but no result. [control thread]
class KernelDesigner {
public:
    /// Loads `target` with the prototypes' response. The window blurs it over some four bins either way.
    void designLongKernel(PartitionedConvolver& target, const EQBank& bank, EQProcessMode mode);

    /// Loads `target` with what the bands' latest designs lack of the prototypes' magnitude.
    void designCorrectionKernel(PartitionedConvolver& target, const EQBank& bank);

    /// From the n / 2 + 1 bins between DC and Nyquist, n windowed taps delayed by n / 2. They stay valid
    /// until the next call.
    std::span<double> spectrumToKernel(std::span<const Complex> bins);

    /// Gives `taps`, a power of two of them, the least phase that their magnitude allows, by way of the real
    /// cepstrum.
    void minimumPhase(std::span<double> taps);

private:
    /// Zeroed, and with tables to transform it.
    std::span<Complex> workspace(std::size_t points);

    FftTables tables;
    KaiserWindowCache window;
    std::vector<Complex> response;
    std::vector<Complex> work;
    std::vector<double> kernel;
};

} // namespace kelvanor
