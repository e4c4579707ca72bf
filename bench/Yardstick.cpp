// The workload's sections as anyone would first write them: one section and one channel at a time.

#include "Workload.h"

#include "dsp/FFTEQBank.h"

#include <benchmark/benchmark.h>

namespace kelvanor::bench {
namespace {

// One second-order section in direct form, keeping its last two inputs and outputs as state.
struct PlainSection {
    BiquadCoefficients c;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

// Works on a copy of the section, so the caller must store the returned one to carry its state
// into the next block.
PlainSection filter(PlainSection s, double* samples)
{
    for (int i = 0; i < kBlockFrames; ++i) {
        const double x = samples[i];
        const double y = s.c.b0 * x + s.c.b1 * s.x1 + s.c.b2 * s.x2 - s.c.a1 * s.y1 - s.c.a2 * s.y2;
        // The older sample moves first; setting x1 before x2 would lose the previous input.
        s.x2 = s.x1;
        s.x1 = x;
        s.y2 = s.y1;
        s.y1 = y;
        samples[i] = y;
    }
    return s;
}

std::vector<PlainSection> workloadSections()
{
    FFTEQBank bank;
    loadWorkload(bank);
    bank.setMode(kModeDigital);

    std::vector<PlainSection> sections;
    // Channel 0 stands for both, since the workload gives all channels the same settings.
    for (int band = 0; band < EQBank::kNumBands; ++band) {
        for (int i = 0; i < sectionCount(kWorkload[band].order); ++i)
            sections.push_back({bank.getBand(band, 0)->getCoefficients()[i]});
    }
    return sections;
}

void plainCascade(benchmark::State& state)
{
    // Each channel needs its own state, which runs on between iterations although the noise starts
    // again.
    std::array cascades{workloadSections(), workloadSections()};
    NoiseBlock<double> block(kBlockFrames);
    for (auto _ : state) {
        double** channels = block.refilled();
        for (int channel = 0; channel < 2; ++channel) {
            for (PlainSection& section : cascades[channel])
                section = filter(section, channels[channel]);
        }
        benchmark::DoNotOptimize(channels);
    }
    // An item is a stereo frame, so a pass counts 512, not 1024.
    state.SetItemsProcessed(state.iterations() * kBlockFrames);
}

BENCHMARK(plainCascade)->Name(kYardstick);

} // namespace
} // namespace kelvanor::bench
