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
    if (loaded && !silent) {
        previous = heard();
        fadeLeft = kFadeFrames;
    }
    for (std::size_t k = 0; k < kLength; ++k)
        current[k] = Pair{offered.current()[k], offered.current()[k]};
    loaded = true;
}

template <typename Sample>
void CorrectionFilter::process(Sample* left, Sample* right, int frames)
{
    const FlushToZero flushToZero;
    beginBlock();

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
