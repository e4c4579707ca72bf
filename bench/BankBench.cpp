/*
 * Times the equaliser bank on its own, with no host around it. Each benchmark builds a LoadedBank
 * before its timed loop, then either streams noise through it or has it designed anew. The
 * streaming runs count frames, which gives a cost per frame; the worst-block runs clock single
 * blocks themselves and report the largest.
 */
#include "Workload.h"

#include "dsp/FFTEQBank.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace kelvanor::bench {
namespace {

constexpr int k8k = FFTEQBank::kDefaultLongLength;
constexpr int k32k = 32768;
constexpr int k128k = FFTEQBank::kMaxLongLength;

// The length and the bands go in before setMode, so that the design it sets off takes in both. The
// history is cleared last.
struct LoadedBank : FFTEQBank {
    LoadedBank(EQProcessMode mode, int length)
    {
        setFFTSize(length);
        loadWorkload(*this);
        setMode(mode);
        clearHistory();
    }
};

/// An iteration is as long as the kernel, so that it holds each partition's fair share of the work.
void process(benchmark::State& state, EQProcessMode mode, int length, int frames)
{
    LoadedBank bank(mode, length);
    NoiseBlock<double> block(frames);
    for (auto _ : state) {
        // The length must be a multiple of frames, or more would be processed than is counted
        // below. 32768 at 512 makes 64 calls.
        for (int done = 0; done < length; done += frames)
            bank.processDouble(block.refilled(), frames, 2);
    }
    state.SetItemsProcessed(state.iterations() * length);
}

BENCHMARK_CAPTURE(process, digital, kModeDigital, k8k, kBlockFrames)->Name("bank/digital/512");
BENCHMARK_CAPTURE(process, digital, kModeDigital, k8k, 64)->Name("bank/digital/64");
BENCHMARK_CAPTURE(process, digital_plus, kModeDigitalPlus, k8k, kBlockFrames)->Name("bank/digital_plus/512");
BENCHMARK_CAPTURE(process, linear_8k, kModeLinearPhase, k8k, kBlockFrames)->Name("bank/linear_8k/512");
BENCHMARK_CAPTURE(process, linear_128k, kModeLinearPhase, k128k, kBlockFrames)->Name("bank/linear_128k/512");

double threadSeconds()
{
    // Counts only this thread's time on a processor, so being preempted does not make a block look
    // dear.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

/// The costliest block of a whole turn of the convolver, with a new kernel arriving just before it.
void worstBlock(benchmark::State& state, int length, int frames)
{
    LoadedBank bank(kModeLinearPhase, length);
    NoiseBlock<double> block(frames);
    std::vector<double> seconds(static_cast<std::size_t>(length / frames));

    const auto turn = [&] {
        // An iterator, so it keeps its place while the loop overwrites the last turn's times. At
        // first all are 0, and it points to the first block.
        const auto worstSoFar = std::ranges::max_element(seconds);
        for (double& taken : seconds) {
            // Done before the clock is read, so the time that setMode itself takes is left out of
            // the block's.
            if (&taken == &*worstSoFar)
                bank.setMode(kModeLinearPhase);
            const double start = threadSeconds();
            bank.processDouble(block.refilled(), frames, 2);
            taken = threadSeconds() - start;
        }
        return std::ranges::max(seconds);
    };

    // Untimed: it finds the costliest block, before which the measured turn then puts the new
    // kernel.
    turn();
    for (auto _ : state) {
        const double worst = turn();
        state.SetIterationTime(worst);
        // The share of the block's own duration: 64 frames at 48 kHz last 1.33 ms, so a worst of
        // 0.1 ms would be 7.5 percent.
        state.counters["percent_of_block"] = 100.0 * worst * kSampleRate / frames;
    }
}

BENCHMARK_CAPTURE(worstBlock, , k128k, 32)->Name("bank/worst_block_128k/32")->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(worstBlock, , k128k, 64)->Name("bank/worst_block_128k/64")->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(worstBlock, , k128k, 128)
    ->Name("bank/worst_block_128k/128")
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK_CAPTURE(worstBlock, , k32k, 32)->Name("bank/worst_block_32k/32")->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(worstBlock, , k32k, 64)->Name("bank/worst_block_32k/64")->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(worstBlock, , k32k, 128)->Name("bank/worst_block_32k/128")->Iterations(1)->UseManualTime();

/// With a gain changed, as when a knob is turned.
void design(benchmark::State& state, EQProcessMode mode, int length)
{
    LoadedBank bank(mode, length);
    for (auto _ : state) {
        // Flipping the sign changes the gain at every pass but keeps its size, as from 6 dB to -6
        // and back. The band's gain must not be 0, or nothing would change.
        bank.setGain(-bank.getBand(3, 0)->getGain(), 3, EQBank::kAllChannels);
        bank.setMode(mode);
    }
}

BENCHMARK_CAPTURE(design, digital, kModeDigital, k8k);
BENCHMARK_CAPTURE(design, minimum_8k, kModeMinimumPhase, k8k);
BENCHMARK_CAPTURE(design, minimum_128k, kModeMinimumPhase, k128k);
BENCHMARK_CAPTURE(design, analogue_8k, kModeAnaloguePhase, k8k);
BENCHMARK_CAPTURE(design, analogue_128k, kModeAnaloguePhase, k128k);
BENCHMARK_CAPTURE(design, linear_8k, kModeLinearPhase, k8k);
BENCHMARK_CAPTURE(design, linear_128k, kModeLinearPhase, k128k);

} // namespace
} // namespace kelvanor::bench
