#include "dsp/PartitionedConvolver.h"

#include "dsp/FlushToZero.h"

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

/// `Count` outputs at once: their sums do not wait for each other, and share each tap.
template <size_t Count>
void addDirect(Pair* output, const Pair* input, std::span<const Pair> taps)
{
    std::array<Pair, Count> sums;
    std::copy_n(output, Count, sums.begin());
    for (const Pair tap : taps) {
        for (size_t i = 0; i < Count; ++i)
            sums[i] += tap * input[i];
        --input;
    }
    std::copy_n(sums.begin(), Count, output);
}

} // namespace

PartitionedConvolver::PartitionedConvolver(size_t length)
    : length(length),
      tables(makeFftTables(length)),
      history(kDirectTaps + length),
      pending(length),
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
        std::ranges::fill(pending, Pair{});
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
        frames[i] = std::exchange(pending[position + i], Pair{});
    }

    constexpr size_t kAtOnce = 8;
    size_t done = 0;
    for (; done + kAtOnce <= frames.size(); done += kAtOnce)
        addDirect<kAtOnce>(&frames[done], input + done, kernel.current().direct);
    for (; done < frames.size(); ++done)
        addDirect<1>(&frames[done], input + done, kernel.current().direct);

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
    Pair* const output = pending.data();
    Complex* const block = scratch.data();

    for (size_t i = 0; i < size; ++i) {
        storePair(block + i, input[(now - size + i) & mask]);
        storePair(block + size + i, Pair{});
    }
    fftConvolve({block, 2 * size}, spectra.subspan(2 * size, 2 * size), tables);
    // The block began `size` frames ago and the partition is as many taps in, so the result starts now.
    for (size_t i = 0; i < 2 * size; ++i)
        output[(now + i) & mask] += loadPair(block + i);
}

} // namespace kelvanor
