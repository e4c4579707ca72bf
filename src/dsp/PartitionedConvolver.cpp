/*
 * Filters one or two channels through a shared kernel, splitting the work between a direct filter
 * and FFT partitions. `process` cuts the caller's block at multiples of `kRun` of a running
 * position and passes the pieces to `filterRun`. At each such multiple `advance` does the steps
 * that are due, in their listed order, before the frames there are read out. Groups take input
 * from the ring `history` and add results to the ring `accumulator`, both indexed by the position
 * modulo the length. `setImpulseResponse` prepares a draft kernel apart from this and publishes
 * it, and the processing side takes it only between steps.
 */
#include "dsp/PartitionedConvolver.h"

#include "dsp/DirectFilter.h"
#include "dsp/FlushToZero.h"
#include "dsp/Vectors.h"

#include <algorithm>
#include <bit>

namespace kelvanor {

namespace {

using std::size_t;

/// Where the first half of the scrambled octave of bins from `octave` to `2 * octave` is kept, as the
/// kernel's spectra keep them; bin 0 is kept at 0.
constexpr size_t keptBin(size_t octave)
{
    // Bin 0 and octave 1 take a place each, and octaves 2 and 4 take 1 and 2, so octave 8 starts
    // at 1 + 1 + 1 + 2 = 5, which is 8 / 2 + 1. For octave 1 the halving gives 0, hence place 1.
    return octave / 2 + 1;
}

template <typename Vector>
Vector pairsBackwards(Vector vector)
{
    if constexpr (kPairsIn<Vector> == 1)
        return vector;
    else
        return __builtin_shufflevector(vector, vector, 2, 3, 0, 1);
}

/// The spectra that a group's products read: up to three of its latest blocks, and its partitions' kept
/// kernel bins.
struct Factors {
    std::array<const Complex*, 3> inputs{}, taps{};
};

/// Sets bins `from` to before `to` of `result` to the sum of `Count` products. Their kernel bins are kept
/// from `kept` on or, if `Mirrored`, are the conjugates of those kept from `kept` backwards. A run of odd
/// length ends a pair at a time.
template <typename Vector, size_t Count, bool Mirrored>
void sumProducts(Complex* result, const Factors factors, size_t from, size_t to, size_t kept)
{
    const auto sum = [&]<typename Width>(size_t i) {
        constexpr size_t kPairs = kPairsIn<Width>;
        // With x = a + bi and h = c + di, the two terms below are (ac, bc) and (bd, ad) with these
        // signs: -bd and +ad make x h, while +bd and -ad make x times the conjugate of h.
        const auto signs = fromPairs<Width>([](int) { return Mirrored ? Pair{1.0, -1.0} : Pair{-1.0, 1.0}; });
        // Mirrored bins read downwards, so a wide load starts at its lowest place and is then
        // turned round. For bins 6 and 7 with `kept` 4, two pairs load places 3 and 4 and use them
        // as 4, 3.
        const size_t k = Mirrored ? kept - (i - from) - (kPairs - 1) : kept + (i - from);
        Width total{};
        for (size_t j = 0; j < Count; ++j) {
            const auto x = loadVector<Width>(factors.inputs[j] + i);
            auto h = loadVector<Width>(factors.taps[j] + k);
            if constexpr (Mirrored)
                h = pairsBackwards(h);
            total += x * shuffled<0, 0>(h) + shuffled<1, 0>(x) * (shuffled<1, 1>(h) * signs);
        }
        // Stored only after every input at `i` is loaded, as `result` may be the same memory as
        // the oldest input.
        storeVector(result + i, total);
    };
    size_t i = from;
    for (; i + kPairsIn<Vector> <= to; i += kPairsIn<Vector>)
        sum.template operator()<Vector>(i);
    for (; i < to; ++i)
        sum.template operator()<Pair>(i);
}

template <typename Vector, bool Mirrored>
void sumProducts(Complex* result, const Factors& factors, size_t count, size_t from, size_t to, size_t kept)
{
    // `count` is from 1 to 3: a group has at most three partitions, and its products run only
    // after a block has come in.
    switch (count) {
    case 1:
        return sumProducts<Vector, 1, Mirrored>(result, factors, from, to, kept);
    case 2:
        return sumProducts<Vector, 2, Mirrored>(result, factors, from, to, kept);
    default:
        return sumProducts<Vector, 3, Mirrored>(result, factors, from, to, kept);
    }
}

void addPairs(Pair* sums, const Complex* terms, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        sums[i] += loadVector<Pair>(terms + i);
}

} // namespace

PartitionedConvolver::PartitionedConvolver(size_t length, VectorWidth width)
    : length(length),
      tables(makeFftTables(length, width)),
      schedule(length),
      history(kDirectTaps + length),
      accumulator(length)
{
    for (const Group& group : schedule.getGroups()) {
        // Counting all steps as done leaves a group idle until its first block ends.
        work.push_back({.spectra = std::vector<Complex>(2 * group.size * group.count),
                        .done = static_cast<std::uint32_t>(group.steps.size())});
    }
}

void PartitionedConvolver::setImpulseResponse(std::span<const double> taps)
{
    Kernel& next = kernel.draft();
    // The same tap in both lanes filters left and right alike.
    for (size_t i = 0; i < kDirectTaps; ++i)
        next.direct[i] = Pair{taps[i], taps[i]};

    next.spectra.resize(schedule.spectrumBins());
    std::vector<Complex> spectrum;
    for (const Group& group : schedule.getGroups()) {
        const size_t size = group.size;
        for (size_t j = 0; j < group.count; ++j) {
            spectrum.assign(2 * size, Complex{});
            const double scale = 1.0 / static_cast<double>(spectrum.size());
            const size_t first = group.firstTap + size * j;
            // The second half stays zero, so that the circular convolution over 2c points holds
            // the whole linear one, without wrapping onto itself.
            for (size_t i = 0; i < size; ++i)
                spectrum[i] = taps[first + i] * scale;
            fftForwardScrambled(spectrum, tables);
            Complex* const kept = &next.spectra[group.spectra + group.bins * j];
            if (group.bins == spectrum.size()) {
                std::ranges::copy(spectrum, kept);
                continue;
            }
            kept[0] = spectrum[0];
            // Octaves 1 and 2 keep one bin each, which is why the count is at least 1.
            for (size_t octave = 1; octave < spectrum.size(); octave *= 2)
                std::copy_n(&spectrum[octave], std::max<size_t>(octave / 2, 1), kept + keptBin(octave));
        }
    }
    kernel.publish();
}

void PartitionedConvolver::beginBlock()
{
    const auto& groups = schedule.getGroups();
    // The plain load spares blocks without a reset the costlier exchange, which clears the request
    // as it is taken.
    if (resetPending.load(std::memory_order_relaxed) && resetPending.exchange(false)) {
        std::ranges::fill(history, Pair{});
        std::ranges::fill(accumulator, Pair{});
        position = 0;
        for (size_t g = 0; g < work.size(); ++g) {
            // The old spectra may stay in memory, since `addProducts` reads only `filled` of them.
            // With the steps counted as done, nothing from before the reset is added later, and a
            // waiting kernel can be taken at once.
            work[g].filled = 0;
            work[g].done = static_cast<std::uint32_t>(groups[g].steps.size());
        }
    }
    takeKernelWhenClear();
}

void PartitionedConvolver::takeKernelWhenClear()
{
    const auto& groups = schedule.getGroups();
    // The groups share one kernel, so a single group midway through its products holds it back for
    // all.
    for (size_t g = 0; g < work.size(); ++g) {
        if (work[g].inProducts(groups[g]))
            return;
    }
    kernel.take();
}

template <typename Sample>
void PartitionedConvolver::process(Sample* left, Sample* right, int frames)
{
    const FlushToZero flushToZero;
    beginBlock();

    std::array<Pair, kRun> run;
    for (size_t done = 0, total = std::max(frames, 0); done < total;) {
        // Ends each piece at a multiple of `kRun`: from position 10, 100 frames go as 6, five
        // times 16, then 14. As the length is a multiple of `kRun` too, no piece crosses the end
        // of the rings.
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
    // At the ring's start the direct filter still needs the frames before it, which lie at the
    // ring's end. The copy puts them just ahead of frame 0, and has to be made before new input
    // reaches the end again.
    if (position == 0)
        std::copy_n(history.end() - kDirectTaps, kDirectTaps, history.begin());
    if (position % kRun == 0) {
        // A kernel that waited for a long partition need not wait for the next block as well.
        takeKernelWhenClear();
        // Must come before the accumulator is read, since a group without slack adds to output
        // that starts at this very frame.
        advance();
    }

    Pair* const input = &history[kDirectTaps + position];
    for (size_t i = 0; i < frames.size(); ++i) {
        input[i] = frames[i];
        // Clearing the slot as it is read readies it for results due one length later.
        frames[i] = std::exchange(accumulator[position + i], Pair{});
    }

    addDirect(frames, input, kernel.current().direct, tables.width);
    position = (position + frames.size()) & (length - 1);
}

void PartitionedConvolver::advance()
{
    const auto& groups = schedule.getGroups();
    for (size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        Work& state = work[g];
        // Runs since the group's block ended; the unsigned wrap is harmless as the size is a power
        // of two. With size 64 and phase 32, positions 32 and 96 give run 0, and 48 gives run 1,
        // past the single entry of `due`.
        const size_t run = ((position - group.phase) & (group.size - 1)) / kRun;
        if (run >= group.due.size())
            continue;
        if (run == 0) {
            // A block is complete: its spectrum takes the place of the oldest.
            state.newest = (state.newest + 1) % group.count;
            state.filled = std::min(state.filled + 1, group.count);
            // Kept because later runs still work on this block after `position` has moved on.
            state.end = position;
            state.done = 0;
        }
        for (; state.done < group.due[run]; ++state.done)
            runStep(group, state, group.steps[state.done]);
    }
}

std::span<Complex> PartitionedConvolver::resultOf(const Group& group, Work& state)
{
    // The slot after the newest holds the oldest block. With one partition it is the newest slot
    // itself, where `fftConvolve` leaves its result.
    const size_t points = 2 * group.size;
    return std::span(state.spectra).subspan(points * ((state.newest + 1) % group.count), points);
}

void PartitionedConvolver::addProducts(const Group& group, Work& state, size_t from, size_t to)
{
    const size_t points = 2 * group.size;
    const std::span<const Complex> spectra = kernel.current().spectra;
    Complex* const result = resultOf(group, state).data();
    // No kernel has been taken yet. The result must still be zeroed, or the old block in this slot
    // would be transformed back and heard.
    if (spectra.empty()) {
        std::fill(result + from, result + to, Complex{});
        return;
    }
    // The latest block meets the first partition, the one before it the second, and so on.
    Factors factors;
    // Until the ring has filled, the missing blocks are silence and are left out.
    for (size_t j = 0; j < state.filled; ++j) {
        factors.inputs[j] = &state.spectra[points * ((state.newest + group.count - j) % group.count)];
        factors.taps[j] = &spectra[group.spectra + group.bins * j];
    }
    withVectors(tables.width, [&]<typename Vector>() {
        // Bins 0 and 1 are their own mirrors. From 2 on, each octave's first half is kept, and its second
        // half mirrors the first, backwards.
        for (size_t end = 0; from < to; from = end) {
            const size_t octave = std::bit_floor(from), half = octave / 2;
            const bool mirrored = from >= 2 && from >= octave + half;
            // Each pass stops where the kept half or the mirrored half ends. Bins 4 to 8 go as 4
            // to 6, read from place 3 upwards, then 6 to 8, read from 3 + 7 - 6 = 4 downwards.
            end = std::min(to, from < 2 ? 2 : octave + (mirrored ? octave : half));
            const size_t kept =
                from < 2 ? from : keptBin(octave) + (mirrored ? 2 * octave - 1 - from : from - octave);
            if (mirrored)
                sumProducts<Vector, true>(result, factors, state.filled, from, end, kept);
            else
                sumProducts<Vector, false>(result, factors, state.filled, from, end, kept);
        }
    });
}

void PartitionedConvolver::runStep(const Group& group, Work& state, const PartitionSchedule::Step& step)
{
    using Kind = PartitionSchedule::Step::Kind;
    const size_t size = group.size;
    const size_t mask = length - 1;
    const std::span<Complex> newest = std::span(state.spectra).subspan(2 * size * state.newest, 2 * size);

    switch (step.kind) {
    case Kind::kGather: {
        // The block may wrap round the ring's end.
        const size_t start = (state.end - size) & mask;
        // Points below `copied` come from input, those before `first` ahead of the wrap. With
        // length 8192, size 2048 and end 1024, `start` is 7168: points 0 to 1024 come from the
        // ring's end, 1024 to 2048 from its start, and the rest are zeros.
        const size_t copied = std::clamp<size_t>(size, step.from, step.to);
        const size_t first = std::clamp<size_t>(length - start, step.from, copied);
        const Pair* const input = &history[kDirectTaps];
        for (size_t i = step.from; i < first; ++i)
            storeVector(&newest[i], input[start + i]);
        for (size_t i = first; i < copied; ++i)
            storeVector(&newest[i], input[start + i - length]);
        std::fill(newest.begin() + static_cast<std::ptrdiff_t>(copied), newest.begin() + step.to, Complex{});
        break;
    }
    case Kind::kForward: {
        // The piece must run first, as the products need the finished values of these bins. They
        // go to another slot, so the new spectrum survives for the later partitions.
        group.forward.run(step.from, newest, tables);
        const auto [first, end] = group.forward.finishes(step.from);
        addProducts(group, state, first, end);
        break;
    }
    case Kind::kInverse:
        group.inverse.run(step.from, resultOf(group, state), tables);
        break;
    case Kind::kConvolve: {
        const std::span<const Complex> spectra = kernel.current().spectra;
        if (spectra.empty())
            std::ranges::fill(newest, Complex{});
        else
            fftConvolve(newest, spectra.subspan(group.spectra, newest.size()), tables);
        break;
    }
    case Kind::kOverlapAdd: {
        // The block ended `size` taps before the group's first, so the result starts as many frames after it.
        const size_t start = (state.end + group.firstTap - size + step.from) & mask;
        const size_t count = step.to - step.from;
        // The part past the ring's end goes to its start: 64 points from 8176 in a ring of 8192
        // split into 16 and 48. They are added, not stored, because results of successive blocks
        // and of other groups overlap.
        const size_t first = std::min(count, length - start);
        const Complex* const result = &resultOf(group, state)[step.from];
        addPairs(&accumulator[start], result, first);
        addPairs(accumulator.data(), result + first, count - first);
        break;
    }
    }
}

} // namespace kelvanor
