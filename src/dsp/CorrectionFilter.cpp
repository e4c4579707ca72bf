/*
 * Runs a short FIR over two channels and crossfades between kernels as new ones arrive. The
 * control thread publishes taps through offered; beginBlock() takes them at the start of a block,
 * after any reset, and starts a fade if they differ from the newest kernel. process() then either
 * passes the audio through, only recording it in line, or filters it in chunks with each kernel in
 * play and mixes the results.
 */
#include "dsp/CorrectionFilter.h"

#include "dsp/DirectFilter.h"
#include "dsp/FlushToZero.h"

#include <algorithm>

namespace kelvanor {

void CorrectionFilter::setImpulseResponse(std::span<const double> taps)
{
    Taps& draft = offered.draft();
    draft.fill(0.0);
    std::copy_n(taps.begin(), std::min(taps.size(), kLength), draft.begin());
    offered.publish();
}

CorrectionFilter::PairTaps CorrectionFilter::heard() const
{
    // The differences telescope: with one fade complete and a second halfway, the sum is half of
    // kernel 1 and half of kernel 2.
    PairTaps mixture = kernels[0];
    for (int fade = 0; fade < fades; ++fade) {
        const double share = fadedIn(fade);
        for (std::size_t k = 0; k < kLength; ++k)
            mixture[k] += share * (kernels[fade + 1][k] - kernels[fade][k]);
    }
    return mixture;
}

void CorrectionFilter::fadeTo(const PairTaps& next)
{
    if (fades == kMostFades) {
        kernels[0] = heard(); // Rather than wait, the fades so far stop where they stand, and one goes on.
        fades = 0;
    }
    // Slot 0 is the starting point, so fade i always has its destination at i + 1, and the array
    // holds one kernel more than there can be fades.
    kernels[fades + 1] = next;
    fadeLeft[fades] = kFadeFrames;
    ++fades;
}

void CorrectionFilter::beginBlock()
{
    // With the audio forgotten there is nothing to fade from.
    const bool silent = resetPending.exchange(false, std::memory_order_relaxed);
    if (silent || clearPending.exchange(false, std::memory_order_relaxed))
        line.fill(Pair{});
    if (silent) {
        // The newest kernel is the last fade's destination. This must precede the take below,
        // which compares with it.
        kernels[0] = kernels[fades];
        fades = 0;
    }
    if (offered.take()) {
        PairTaps next;
        for (std::size_t k = 0; k < kLength; ++k)
            next[k] = Pair{offered.current()[k], offered.current()[k]};
        const auto same = [](const PairTaps& a, const PairTaps& b) {
            return std::ranges::equal(a, b, [](Pair x, Pair y) { return x[0] == y[0] && x[1] == y[1]; });
        };
        // The same again heads where the fades head already.
        if (!same(next, kernels[fades])) {
            if (silent)
                kernels[0] = next;
            else
                fadeTo(next);
        }
    }
    // A fade in progress rules out the shortcut even when it heads for the unit tap, as the output
    // is still a mixture.
    unit = fades == 0 && kernels[0][0][0] == 1.0 && kernels[0][0][1] == 1.0 &&
           std::all_of(kernels[0].begin() + 1, kernels[0].end(),
                       [](Pair tap) { return tap[0] == 0.0 && tap[1] == 0.0; });
}

template <typename Sample>
void CorrectionFilter::passThrough(const Sample* left, const Sample* right, int frames)
{
    constexpr int kKept = static_cast<int>(kLength) - 1;
    // A kernel reaches back 63 frames. A block of 10 shifts the line by 10 and appends 10; a block
    // of 100 replaces it with its last 63.
    const int count = std::clamp(frames, 0, kKept);
    std::copy(line.begin() + count, line.begin() + kKept, line.begin());
    for (int i = 0; i < count; ++i) {
        const int from = frames - count + i;
        line[kKept - count + i] = finiteOrZero(Pair{left[from], right ? right[from] : 0.0});
    }
}

template <typename Sample>
void CorrectionFilter::process(Sample* left, Sample* right, int frames)
{
    beginBlock();
    if (unit) {
        passThrough(left, right, frames);
        return;
    }

    const FlushToZero flushToZero;
    std::array<std::array<Pair, kChunk>, kMostFades + 1> outputs;
    for (std::size_t done = 0, total = std::max(frames, 0); done < total;) {
        const std::size_t count = std::min(kChunk, total - done);
        // The chunk starts right after the 63 older frames, so that the last tap can reach back
        // from its first frame.
        Pair* const chunk = &line[kLength - 1];
        for (std::size_t i = 0; i < count; ++i)
            chunk[i] = finiteOrZero(Pair{left[done + i], right ? right[done + i] : 0.0});

        for (int kernel = 0; kernel <= fades; ++kernel) {
            const std::span out = std::span(outputs[kernel]).first(count);
            std::ranges::fill(out, Pair{});
            addDirect(out, chunk, kernels[kernel], width);
        }
        // The mix is made in place over outputs[0]. Fade 0 has to run first, while that still
        // holds kernel 0's plain output; later fades read only the other arrays.
        const std::span now = std::span(outputs[0]).first(count);
        for (int fade = 0; fade < fades; ++fade) {
            for (std::size_t i = 0; i < count; ++i) {
                // The share is read before the count drops, so a new fade starts at 0 and does not
                // jump.
                now[i] += fadedIn(fade) * (outputs[fade + 1][i] - outputs[fade][i]);
                fadeLeft[fade] = std::max(fadeLeft[fade] - 1, 0);
            }
        }
        // A fade that has run its course leaves its kernel to those that come after it.
        while (fades > 0 && fadeLeft[0] == 0) {
            // Fades are equally long and start in order, so the oldest ends first. At a share of 1
            // kernel 0 has cancelled out, and dropping it changes nothing.
            std::copy(kernels.begin() + 1, kernels.begin() + fades + 1, kernels.begin());
            std::copy(fadeLeft.begin() + 1, fadeLeft.begin() + fades, fadeLeft.begin());
            --fades;
        }
        // The ranges may overlap, which a forward copy allows because it moves towards the front.
        std::copy(line.begin() + static_cast<std::ptrdiff_t>(count),
                  line.begin() + static_cast<std::ptrdiff_t>(count + kLength - 1), line.begin());

        for (std::size_t i = 0; i < count; ++i, ++done) {
            left[done] = static_cast<Sample>(now[i][0]);
            if (right)
                right[done] = static_cast<Sample>(now[i][1]);
        }
    }
}

// The template's body is in this source file, so other files can use only the sample types
// instantiated here.
template void CorrectionFilter::process(float*, float*, int);
template void CorrectionFilter::process(double*, double*, int);

} // namespace kelvanor
