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
    if (fadeLeft == 0)
        return current;
    PairTaps mixture;
    const double share = fadedIn();
    for (std::size_t k = 0; k < kLength; ++k)
        mixture[k] = previous[k] + share * (current[k] - previous[k]);
    return mixture;
}

void CorrectionFilter::beginBlock()
{
    // With the audio forgotten there is nothing to fade from.
    const bool silent = resetPending.exchange(false, std::memory_order_relaxed);
    if (silent) {
        line.fill(Pair{});
        fadeLeft = 0;
    }
    if (!offered.take())
        return;
    PairTaps next;
    for (std::size_t k = 0; k < kLength; ++k)
        next[k] = Pair{offered.current()[k], offered.current()[k]};
    const auto same = [](const PairTaps& a, const PairTaps& b) {
        return std::ranges::equal(a, b, [](Pair x, Pair y) { return x[0] == y[0] && x[1] == y[1]; });
    };
    if (same(next, current))
        return; // Whatever fade runs heads for it already.
    if (!silent) {
        previous = heard();
        fadeLeft = kFadeFrames;
    }
    current = next;
    unit = same(current, PairTaps{Pair{1.0, 1.0}});
}

template <typename Sample>
void CorrectionFilter::passThrough(const Sample* left, const Sample* right, int frames)
{
    constexpr int kKept = static_cast<int>(kLength) - 1;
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
    if (unit && fadeLeft == 0) {
        passThrough(left, right, frames);
        return;
    }

    const FlushToZero flushToZero;

    std::array<Pair, kChunk> output;
    std::array<Pair, kChunk> before;
    for (std::size_t done = 0, total = std::max(frames, 0); done < total;) {
        const std::size_t count = std::min(kChunk, total - done);
        Pair* const chunk = &line[kLength - 1];
        for (std::size_t i = 0; i < count; ++i)
            chunk[i] = finiteOrZero(Pair{left[done + i], right ? right[done + i] : 0.0});

        const std::span now = std::span(output).first(count);
        std::ranges::fill(now, Pair{});
        addDirect(now, chunk, current, width);
        if (fadeLeft > 0) {
            const std::span then = std::span(before).first(count);
            std::ranges::fill(then, Pair{});
            addDirect(then, chunk, previous, width);
            for (std::size_t i = 0; i < count && fadeLeft > 0; ++i, --fadeLeft)
                now[i] = then[i] + fadedIn() * (now[i] - then[i]);
        }
        std::copy(line.begin() + static_cast<std::ptrdiff_t>(count),
                  line.begin() + static_cast<std::ptrdiff_t>(count + kLength - 1), line.begin());

        for (std::size_t i = 0; i < count; ++i, ++done) {
            left[done] = static_cast<Sample>(now[i][0]);
            if (right)
                right[done] = static_cast<Sample>(now[i][1]);
        }
    }
}

template void CorrectionFilter::process(float*, float*, int);
template void CorrectionFilter::process(double*, double*, int);

} // namespace kelvanor
