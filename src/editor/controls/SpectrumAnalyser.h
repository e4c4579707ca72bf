#pragma once

#include "dsp/FFT.h"
#include "dsp/KaiserWindow.h"
#include "editor/controls/GraphAxes.h"
#include "editor/controls/GraphOptions.h"
#include "editor/framework/Canvas.h"

#include <array>
#include <span>
#include <vector>

namespace kelvanor {

/// The spectra of two channels, as one held level for each column of the graph: 1 at the top (0 dB) and 0 at
/// the bottom (the analyser's depth).
class SpectrumAnalyser {
public:
    static constexpr int kChannels = 2;

    /// The axes keep their size, and outlive the analyser.
    explicit SpectrumAnalyser(const GraphAxes& graphAxes);

    /// What is left of a held level after each `computeSpectrum`.
    void setDecay(double factor) { decay = factor; }

    /// To be filled before each `computeSpectrum`, oldest sample first.
    std::span<double, kRealFftSize> samples(int channel);
    /// A sample that is not finite counts as 0.
    void computeSpectrum(GraphOptions options);
    std::span<const double> levels(int channel) const { return channels[channel].levels; }

    void fillTraces(Canvas& target, GraphOptions options);
    void outlineTraces(Canvas& target, GraphOptions options);

private:
    struct Channel {
        std::vector<double> block; ///< Samples, and then a level for each bin.
        std::vector<double> levels;
    };

    void followAxes();
    void measureBins(std::span<double, kRealFftSize> block, GraphOptions options);
    void holdColumns(std::span<const double> bins, std::span<double> held) const;
    void smooth(std::span<double> held, int span);
    /// Valid until the next call.
    std::span<const float> traceOf(int channel);

    const GraphAxes& axes;
    std::array<double, 3> followedLimits{};
    double decay = 0.8;
    std::array<Channel, kChannels> channels;

    FftTables fftTables;
    KaiserWindowCache windowCache;
    std::vector<double> binOctaves;  ///< Above bin 1.
    std::vector<double> columnEdges; ///< In bins; one more than there are columns.
    std::vector<double> unsmoothed;
    std::vector<float> traceY;
};

} // namespace kelvanor
