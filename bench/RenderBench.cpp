// The whole plug-in, as a host pays for it: the built library, through its render procedure.

#include "Workload.h"

#include "host/Instance.h"
#include "host/System.h"
#include "platform/os/Registry.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>

namespace kelvanor::bench {
namespace {

constexpr double kDigital = 0;
constexpr double kLinearPhase = 1;

struct KernelLength {
    int option; ///< Of "FFT IR Len".
    int frames;
};

constexpr KernelLength k8k{1, 8192};
constexpr KernelLength k128k{3, 131072};

/// Settings for a library that is loaded while this lives. They are kept apart from the user's own.
class Settings {
public:
    explicit Settings(KernelLength length)
    {
        setenv("XDG_CONFIG_HOME", (host::system::programFolder() / "bench-settings").c_str(), 1);
        os::writeRegistryText(kKey, "globals",
                              std::string(R"({"FFT IR Len": )") + std::to_string(length.option) + "}");
    }
    ~Settings() { os::removeRegistryKey(kKey); }

private:
    static constexpr std::string_view kKey = R"(SOFTWARE\Tarnwick\Kelvanor)";
};

double logPosition(double value, double lowest, double highest)
{
    return std::log(value / lowest) / std::log(highest / lowest);
}

/// The default Q and slope are the workload's already.
void setWorkload(host::Instance& instance)
{
    const std::array<std::string, kWorkload.size()> names{"HPF",   "Band1", "Band2", "Band3", "Band4",
                                                          "Band5", "Band6", "LPF",   "HPF2"};
    for (std::size_t band = 0; band < names.size(); ++band) {
        const BandSettings& settings = kWorkload[band];
        const bool bell = settings.type == kEQBell;
        const double highest = settings.type == kEQLowPass ? 22050 : 22000;
        instance.set(names[band] + " Bypass", 0);
        instance.set(names[band] + " Frequency", logPosition(settings.frequency, bell ? 10 : 5, highest));
        if (bell)
            instance.set(names[band] + " Gain", 0.5 + settings.gain / 36);
    }
    instance.set("Band1 Type", 1);
    instance.set("Band6 Type", 1);
}

struct Insert {
    Insert(double mode, KernelLength length, int blockFrames)
        : settings(length), frames(blockFrames), noise(frames), silence(frames), output(2 * frames)
    {
        setWorkload(instance);
        instance.set("Mode", mode);
        instance.settle();
    }

    void render(const float* const* inputs, int total)
    {
        const std::array outputs{&output[0], &output[frames]};
        for (int done = 0; done < total; done += frames)
            instance.render(inputs, outputs.data(), frames);
    }

    void renderNoise(int total) { render(noise.refilled(), total); }
    void renderSilence(int total) { render(std::array{silence.data(), silence.data()}.data(), total); }

    Settings settings;
    host::Library library;
    host::Instance instance{library, {.sampleRate = kSampleRate}};
    int frames;
    NoiseBlock<float> noise;
    std::vector<float> silence;
    std::vector<float> output;
};

/// An iteration is as long as the kernel, so that it holds each partition's fair share of the work.
void render(benchmark::State& state, double mode, KernelLength length, int frames)
{
    Insert insert(mode, length, frames);
    if (insert.instance.latency() != (mode == kLinearPhase ? length.frames / 2 : 0))
        state.SkipWithError("the mode or the kernel's length did not take");
    for (auto _ : state)
        insert.renderNoise(length.frames);
    state.SetItemsProcessed(state.iterations() * length.frames);
}

BENCHMARK_CAPTURE(render, , kDigital, k8k, kBlockFrames)->Name("render/digital/512");
BENCHMARK_CAPTURE(render, , kDigital, k8k, 64)->Name("render/digital/64");
BENCHMARK_CAPTURE(render, , kLinearPhase, k8k, kBlockFrames)->Name("render/linear_8k/512");
BENCHMARK_CAPTURE(render, , kLinearPhase, k128k, kBlockFrames)->Name("render/linear_128k/512");

/// The ten seconds after the noise stops, in which every filter's state decays through the denormal range.
void tail(benchmark::State& state, double mode)
{
    constexpr int kTailFrames = 60 * k8k.frames;
    Insert insert(mode, k8k, kBlockFrames);
    for (auto _ : state) {
        state.PauseTiming();
        insert.renderNoise(k8k.frames);
        state.ResumeTiming();
        insert.renderSilence(kTailFrames);
    }
    state.SetItemsProcessed(state.iterations() * kTailFrames);
}

BENCHMARK_CAPTURE(tail, , kDigital)->Name("render/digital/512/tail");
BENCHMARK_CAPTURE(tail, , kLinearPhase)->Name("render/linear_8k/512/tail");

double heapMebibytes()
{
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

/// The first of a process, which also reads the settings; with its release.
void makeInstance(benchmark::State& state)
{
    const Settings settings(k8k);
    const host::Library library;
    for (auto _ : state) {
        const double before = heapMebibytes();
        const host::Instance instance(library);
        state.counters["MiB"] = heapMebibytes() - before;
    }
}

BENCHMARK(makeInstance)->Name("instance/make")->Iterations(1);

} // namespace
} // namespace kelvanor::bench
