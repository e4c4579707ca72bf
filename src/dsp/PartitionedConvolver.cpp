#include "dsp/PartitionedConvolver.h"

#include "dsp/FlushToZero.h"
#include "dsp/Vectors.h"

#include <algorithm>
#include <bit>

namespace kelvanor {

namespace {

using std::size_t;

/// Multiplying by zero gives zero only for a finite number.
Pair finiteOrZero(Pair frame)
{
    return frame * 0.0 == 0.0 ? frame : Pair{};
}

/// `Count` vectors of output at once: their sums do not wait for each other, and share each tap.
template <typename Vector, size_t Count>
void addDirect(Pair* output, const Pair* input, std::span<const Pair> taps)
{
    constexpr size_t kPairs = kPairsIn<Vector>;
    std::array<Vector, Count> sums;
    for (size_t i = 0; i < Count; ++i)
        sums[i] = loadVector<Vector>(output + i * kPairs);
    for (const Pair& tap : taps) {
        const auto factor = fromPairs<Vector>([&](int) { return tap; });
        for (size_t i = 0; i < Count; ++i)
            sums[i] += factor * loadVector<Vector>(input + i * kPairs);
        --input;
    }
    for (size_t i = 0; i < Count; ++i)
        storeVector(output + i * kPairs, sums[i]);
}

void addDirect(std::span<Pair> output, const Pair* input, std::span<const Pair> taps, VectorWidth width)
{
    withVectors(width, [&]<typename Vector>() {
        constexpr size_t kVectors = 8;
        constexpr size_t kFrames = kVectors * kPairsIn<Vector>;
        size_t done = 0;
        for (; done + kFrames <= output.size(); done += kFrames)
            addDirect<Vector, kVectors>(&output[done], input + done, taps);
        for (; done < output.size(); ++done)
            addDirect<Pair, 1>(&output[done], input + done, taps);
    });
}

} // namespace

PartitionedConvolver::PartitionedConvolver(size_t length, VectorWidth width)
    : length(length),
      tables(makeFftTables(length, width)),
      history(kDirectTaps + length),
      accumulator(length),
      scratch(length)
{}

void PartitionedConvolver::setImpulseResponse(std::span<const double> taps)
{
    Kernel& next = kernel.draft();
    for (size_t i = 0; i < kDirectTaps; ++i)
        next.direct[i] = Pair{taps[i], taps[i]};

    next.spectra.resize(2 * length);
    for (size_t size = kDirectTaps; size < length; size *= 2) {
        const auto bins = std::span(next.spectra).subspan(2 * size, 2 * size);
        const double scale = 1.0 / static_cast<double>(bins.size());
        for (size_t i = 0; i < size; ++i) {
            bins[i] = taps[size + i] * scale;
            bins[size + i] = 0.0;
        }
        fftForwardScrambled(bins, tables);
    }
    kernel.publish();
}

void PartitionedConvolver::beginBlock()
{
    kernel.take();
    if (resetPending.load(std::memory_order_relaxed) && resetPending.exchange(false)) {
        std::ranges::fill(history, Pair{});
        std::ranges::fill(accumulator, Pair{});
        position = 0;
    }
}

template <typename Sample>
void PartitionedConvolver::process(Sample* left, Sample* right, int frames)
{
    const FlushToZero flushToZero;
    beginBlock();

    std::array<Pair, kRun> run;
    for (size_t done = 0, total = std::max(frames, 0); done < total;) {
        const size_t count = std::min(kRun - position % kRun, total - done);
        for (size_t i = 0; i < count; ++i)
            run[i] = finiteOrZero(Pair{left[done + i], right ? right[done + i] : 0.0});
        filterRun(std::span(run).first(count));
        for (size_t i = 0; i < count; ++i, ++done) {
            left[done] = static_cast<Sample>(run[i][0]);
            if (right)
                right[done] = static_cast<Sample>(run[i][1]);
        }
    }
}

template void PartitionedConvolver::process(float*, float*, int);
template void PartitionedConvolver::process(double*, double*, int);

void PartitionedConvolver::filterRun(std::span<Pair> frames)
{
    if (position == 0)
        std::copy_n(history.end() - kDirectTaps, kDirectTaps, history.begin());
    else if (position % kRun == 0)
        completePartition();

    Pair* const input = &history[kDirectTaps + position];
    for (size_t i = 0; i < frames.size(); ++i) {
        input[i] = frames[i];
        frames[i] = std::exchange(accumulator[position + i], Pair{});
    }

    addDirect(frames, input, kernel.current().direct, tables.width);
    position = (position + frames.size()) & (length - 1);
}

void PartitionedConvolver::completePartition()
{
    const size_t size = size_t{2} << std::countr_zero(position);
    const std::span<const Complex> spectra = kernel.current().spectra;
    if (size >= length || spectra.empty())
        return;

    const size_t mask = length - 1;
    const size_t now = position;
    const Pair* const input = &history[kDirectTaps];
    Pair* const output = accumulator.data();
    Complex* const block = scratch.data();

    for (size_t i = 0; i < size; ++i) {
        storeVector(block + i, input[(now - size + i) & mask]);
        storeVector(block + size + i, Pair{});
    }
    fftConvolve({block, 2 * size}, spectra.subspan(2 * size, 2 * size), tables);
    // The block began `size` frames ago and the partition is as many taps in, so the result starts now.
    for (size_t i = 0; i < 2 * size; ++i)
        output[(now + i) & mask] += loadVector<Pair>(block + i);
}

} // namespace kelvanor
