#pragma once

#include "dsp/EQProcessMode.h"
#include "dsp/FFT.h"
#include "dsp/KaiserWindow.h"

#include <array>
#include <span>
#include <vector>

namespace kelvanor {

class CorrectionFilter;
class EQBank;
class PartitionedConvolver;

/// Turns the bands of a bank's channel 0 into FIR kernels, by sampling their response and windowing its
/// transform. It keeps tables and buffers from one design to the next, but no result. [control thread]
class KernelDesigner {
public:
    /// Loads `target` with the prototypes' response. The window blurs it over some four bins either way.
    void designLongKernel(PartitionedConvolver& target, const EQBank& bank, EQProcessMode mode);

    /// Loads `target` with what the bands' latest designs lack of the prototypes' magnitude: the first taps
    /// of its minimum-phase response on a grid much finer than the kernel, or a single tap where those would
    /// miss by more than none at all.
    void designCorrectionKernel(CorrectionFilter& target, const EQBank& bank);

    /// Points of the grid on which the correction is designed and judged: some 22 Hz apart at 44.1 kHz.
    static constexpr std::size_t kCorrectionPoints = 2048;
    /// Hz, of each of the `kCorrectionPoints / 2 + 1` bins from DC to Nyquist, as the correction has them:
    /// held at 20 kHz, above which nothing is corrected.
    static float correctionFrequency(std::size_t bin, float sampleRate);
    /// What a band's correction is at a bin where it wants `wanted` and its sections reach `reached`, each
    /// taken as no less than -80 dB: a boost of at most 40 dB, and a cut as deep as that leaves it.
    static double correctionRatio(double wanted, double reached);
    struct Correction {
        std::span<const double> taps;
        std::span<const double> logMagnitude; ///< What they reach at the same bins.
        bool corrects;                        ///< Not the single tap that stands for none.
        bool halves;                          ///< Leaves at worst half of what there is to correct.
    };
    /// What `correctionKernel` works in: a caller may keep it from one design to the next.
    struct CorrectionWork {
        std::array<Complex, kCorrectionPoints> points;
        std::array<double, kCorrectionPoints / 2> taps;
        std::array<double, kCorrectionPoints / 2 + 1> reached;
    };
    /// The first `length` taps, up to half the grid, of the minimum-phase response of a log magnitude given
    /// at those bins, or a single tap where they would miss by more than none at all. It lies in `work`. [any
    /// thread]
    static Correction correctionKernel(std::span<const double> logRatio, std::size_t length, float sampleRate,
                                       CorrectionWork& work);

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
    std::vector<double> wanted;
    std::vector<std::vector<double>> bandCorrections; ///< Each band's, at each bin.
    CorrectionWork correctionWork;
};

} // namespace kelvanor
