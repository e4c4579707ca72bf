#include "dsp/CorrectionFilter.h"
#include "dsp/FFTEQBank.h"
#include "dsp/KelvanorEQ.h"
#include "dsp/KernelDesigner.h"
#include "dsp/Measuring.h"
#include "dsp/PartitionedConvolver.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

namespace kelvanor::bench {
namespace {

struct HardBand {
    BandSettings settings;
    float rate;
};

constexpr BandSettings hard(int type, float hz, float gain, float q, float shift = 0.0f, int order = 2)
{
    return {.type = type, .order = order, .bypass = 0, .frequency = hz, .gain = gain, .q = q, .shift = shift};
}

/// Resonant shelves and pass filters near the top, and bands above Nyquist.
const std::array kHardBands{
    HardBand{hard(kEQLowShelf, 7161.0f, -18.0f, 6.0f), 44100.0f},
    HardBand{hard(kEQHighShelf, 15964.0f, -18.0f, 4.0f, -100.0f), 44100.0f},
    HardBand{hard(kEQLowShelf, 7161.0f, -18.0f, 4.0f, -100.0f), 48000.0f},
    HardBand{hard(kEQLowShelf, 7161.0f, -18.0f, 50.0f), 44100.0f},
    HardBand{hard(kEQHighShelf, 12000.0f, 18.0f, 8.0f, 100.0f), 96000.0f},
    HardBand{hard(kEQHighPass, 15964.0f, 0.0f, 20.0f), 44100.0f},
    HardBand{hard(kEQHighPass, 17000.0f, 0.0f, 20.0f, 0.0f, 7), 44100.0f},
    HardBand{hard(kEQHighPass, 17000.0f, 0.0f, 20.0f, 0.0f, 8), 44100.0f},
    HardBand{hard(kEQHighShelf, 15000.0f, 12.0f, 0.707f), 22050.0f},
    HardBand{hard(kEQHighShelf, 12000.0f, 12.0f, 0.707f), 8000.0f},
    // Shelves that no one section comes near, which run two, and narrower ones that need not.
    HardBand{hard(kEQHighShelf, 16753.6f, -18.0f, 8.0f, 50.0f), 44100.0f},
    HardBand{hard(kEQLowShelf, 6910.21f, -18.0f, 8.0f, -50.0f), 44100.0f},
    HardBand{hard(kEQHighShelf, 19349.6f, 16.96f, 47.8f, -57.2f), 44100.0f},
    HardBand{hard(kEQLowShelf, 7289.1f, 16.96f, 47.8f, -57.2f), 44100.0f},
};

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

/// Each iteration designs every hard band once, and counts the slowest. Digital+ may design a shelf
/// otherwise.
void digitalHard(benchmark::State& state, bool corrected)
{
    std::array<KelvanorEQ, kHardBands.size()> bands;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        bands[i].setSampleRate(kHardBands[i].rate);
        bands[i].setSettings(kHardBands[i].settings);
        bands[i].setCorrected(corrected);
    }
    for (auto _ : state) {
        double slowest = 0.0;
        for (KelvanorEQ& band : bands) {
            band.invalidate();
            const double start = threadSeconds();
            band.update(true);
            slowest = std::max(slowest, threadSeconds() - start);
        }
        state.SetIterationTime(slowest);
    }
}

BENCHMARK_CAPTURE(digitalHard, digital, false)->Name("design/digital_hard")->UseManualTime();
BENCHMARK_CAPTURE(digitalHard, digital_plus, true)->Name("design/digital_plus_hard")->UseManualTime();

/// Each iteration designs every band of a seeded sample over the whole ranges, each the best of three, and
/// counts the slowest, which it names by its type, order, corner and rate.
void digitalSlowest(benchmark::State& state)
{
    constexpr int kSampled = 4000;
    std::vector<std::unique_ptr<KelvanorEQ>> bands;
    std::mt19937 random(1);
    for (int i = 0; i < kSampled; ++i) {
        const auto [settings, rate] = test::anyBand(random, i);
        bands.push_back(std::make_unique<KelvanorEQ>());
        bands.back()->setSampleRate(rate);
        bands.back()->setSettings(settings);
    }
    for (auto _ : state) {
        double slowest = 0.0;
        const KelvanorEQ* named = bands.front().get();
        for (const auto& band : bands) {
            double best = INFINITY;
            for (int trial = 0; trial < 3; ++trial) {
                band->invalidate();
                const double start = threadSeconds();
                band->update(true);
                best = std::min(best, threadSeconds() - start);
            }
            if (best > slowest) {
                slowest = best;
                named = band.get();
            }
        }
        state.SetIterationTime(slowest);
        const BandSettings& settings = named->getSettings();
        state.counters["type"] = settings.type;
        state.counters["order"] = settings.order;
        state.counters["Hz"] = settings.frequency;
        state.counters["Q"] = settings.q;
        state.counters["rate"] = named->getSampleRate();
    }
}

BENCHMARK(digitalSlowest)->Name("design/digital_slowest")->Iterations(1)->UseManualTime();

/// The short kernel that follows the recursive bands in Digital+, with all nine bands on.
void correctionKernel(benchmark::State& state)
{
    FFTEQBank bank;
    bank.setSampleRate(44100.0f);
    for (int index = 0; index < EQBank::kNumBands; ++index) {
        const HardBand& hardBand = kHardBands[static_cast<std::size_t>(index)];
        bank.setSettings(hardBand.settings, index, EQBank::kAllChannels);
    }
    bank.setMode(kModeDigitalPlus);
    KernelDesigner designer;
    CorrectionFilter kernel;
    for (auto _ : state)
        designer.designCorrectionKernel(kernel, bank);
}

BENCHMARK(correctionKernel)->Name("design/correction_kernel");

} // namespace
} // namespace kelvanor::bench
