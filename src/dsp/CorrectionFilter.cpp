#include "dsp/CorrectionFilter.h"

#include "dsp/FlushToZero.h"

#include <algorithm>

namespace kelvanor {

namespace {

/// Multiplying by zero gives zero only for a finite number.
Pair finiteOrZero(Pair frame)
{
    return frame * 0.0 == 0.0 ? frame : Pair{};
}

} // namespace

void CorrectionFilter::setImpulseResponse(std::span<const double> taps)
{
    Taps& draft = offered.draft();
    draft.fill(0.0);
    std::copy_n(taps.begin(), std::min(taps.size(), kLength), draft.begin());
    offered.publish();
}

CorrectionFilter::Taps CorrectionFilter::heard() const
{
    if (fadeLeft == 0)
        return current;
    Taps mixture;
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
        history.fill(Pair{});
        fadeLeft = 0;
    }
    if (!offered.take())
        return;
    if (loaded && !silent) {
        previous = heard();
        fadeLeft = kFadeFrames;
    }
    current = offered.current();
    loaded = true;
}

template <typename Sample>
void CorrectionFilter::process(Sample* left, Sample* right, int frames)
{
    const FlushToZero flushToZero;
    beginBlock();

    for (int i = 0; i < frames; ++i) {
        const Pair input = finiteOrZero(Pair{left[i], right ? right[i] : 0.0});
        history[position] = input;
        history[position + kLength] = input;
        // The newest frame at the end of the row, the oldest kept at its start.
        const Pair* const newest = &history[position + kLength];
        Pair output{};
        for (std::size_t k = 0; k < kLength; ++k)
            output += current[k] * newest[-static_cast<std::ptrdiff_t>(k)];
        if (fadeLeft > 0) {
            Pair before{};
            for (std::size_t k = 0; k < kLength; ++k)
                before += previous[k] * newest[-static_cast<std::ptrdiff_t>(k)];
            output = before + fadedIn() * (output - before);
            --fadeLeft;
        }
        position = (position + 1) % kLength;
        left[i] = static_cast<Sample>(output[0]);
        if (right)
            right[i] = static_cast<Sample>(output[1]);
    }
}

template void CorrectionFilter::process(float*, float*, int);
template void CorrectionFilter::process(double*, double*, int);

} // namespace kelvanor
