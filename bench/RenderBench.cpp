// The whole plug-in, as a host pays for it: the built library, through its render procedure.

#include "Insert.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace kelvanor::bench {
namespace {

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
