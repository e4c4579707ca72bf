#pragma once

#include "dsp/AnalogPrototype.h"
#include "dsp/BiquadCoefficients.h"
#include "dsp/EQBank.h"
#include "dsp/EQProcessMode.h"
#include "dsp/FFT.h"
#include "dsp/KaiserWindow.h"

#include <array>
#include <span>
#include <vector>

namespace kelvanor {

class CorrectionFilter;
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
    /// Bins of the correction's grid from DC to Nyquist.
    static constexpr std::size_t kBins = kCorrectionPoints / 2 + 1;
    /// Frequencies beside the bins at which a correction is also judged: the ends of the judged range, and
    /// each band's resonances and nulls, which a section can make narrower than the bins are apart.
    struct Spots {
        static constexpr std::size_t kMost = 2 + 2 * kMaxSections * EQBank::kNumBands;
        std::array<double, kMost> hz{};
        std::size_t count = 0;

        /// The ends of the judged range, and no more.
        void reset(float sampleRate);
        /// Those of `sections` where they lie within the judged range, while there is room.
        void addRootsOf(std::span<const BiquadCoefficients> sections, float sampleRate);
    };
    /// Judged points: the bins from DC to Nyquist, and then the spots.
    static constexpr std::size_t kJudged = kBins + Spots::kMost;
    /// Logs of magnitudes at each judged point, by which the judge's measure of a miss is taken.
    struct JudgedBins {
        std::array<double, kJudged> wanted;  ///< The formula.
        std::array<double, kJudged> reached; ///< The sections.
        /// Of the bands multiplied in, the most by which one's floor lies above its formula.
        std::array<double, kJudged> belowFloor;

        void clear();
        /// From the magnitudes at a point, of which none is taken as lower than the least a double holds.
        void setPoint(std::size_t point, double wantedMagnitude, double reachedMagnitude);
        /// Multiplies in one band's, with its floor.
        void add(const JudgedBins& band, double logFloor);
        /// Below which both count as it: where one band lies below its floor, so do they all together, by as
        /// much; a band alone has its own.
        double floorAt(std::size_t point) const { return wanted[point] + belowFloor[point]; }
    };
    /// One band's share of the correction at each bin.
    struct BandCorrection {
        std::array<double, kBins> target; ///< What the kernel follows, as a log.
        JudgedBins judged;
        double logFloor = 0.0;
        bool plays = false; ///< Whether the band is on and judged at all.

        /// Where the band wants `wanted`, its sections reach `reached`, and the judge's floor is `floor`.
        /// The two are taken as no less than -80 dB, and the correction boosts by at most 40 dB.
        void set(std::size_t bin, double wanted, double reached, double floor);
        /// The same at a spot, which only judges.
        void setSpot(std::size_t spot, double wanted, double reached);
    };
    /// A band's floor as the judge sets it, from its formula at the correction's bins.
    static double floorOf(const BandSettings& band, const Prototype& prototype, float sampleRate);
    struct Correction {
        std::span<const double> taps;
        std::span<const double> logMagnitude; ///< What they reach at the same bins.
        bool corrects;                        ///< Not the single tap that stands for none.
        bool halves;                          ///< Leaves at worst half of what there is to correct.
    };
    /// So many steps from one bin to the next, at which a correction that is to play is also judged.
    static constexpr std::size_t kBetweenBins = 4;
    /// What `correctionKernel` works in: a caller may keep it from one design to the next.
    struct CorrectionWork {
        std::array<Complex, kCorrectionPoints> points;
        std::array<double, kCorrectionPoints / 2> taps;
        std::array<double, kBins> reached;
    };
    /// The first `length` taps, up to half the grid, of the minimum-phase response of the log magnitude
    /// `target` at the bins. They are kept only if they leave the bands of `bands` closer to their formula
    /// at worst over the judged range, and nowhere more than 1 dB further, at the bins and at `spots`, and
    /// if `between` is not empty, also between the bins, in `between`'s `kBetweenBins * kCorrectionPoints`
    /// points; otherwise a single tap. They lie in `work`. [any thread]
    static Correction correctionKernel(std::span<const double> target, const JudgedBins& bands,
                                       const Spots& spots, std::size_t length, float sampleRate,
                                       CorrectionWork& work, std::span<Complex> between = {});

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
    std::vector<BandCorrection> bandCorrections;
    JudgedBins judgedBins{};
    Spots spots;
    CorrectionWork correctionWork;
    std::vector<Complex> betweenBins;
};

} // namespace kelvanor
