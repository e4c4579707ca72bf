/*
 * Runs either the recursive bands with a short correction or one long convolution, depending on
 * the mode. A forced `recalculate` designs the filters, keeps their route in `sent` and sends a
 * copy to the audio side. That side takes it up in `beginBlock` and holds to it for the block, so
 * that the latency reported and the filters run belong together.
 */
#include "dsp/FFTEQBank.h"

#include "dsp/CorrectionFilter.h"
#include "dsp/KernelDesigner.h"
#include "dsp/PartitionedConvolver.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace kelvanor {

namespace {

// Folds a response over channel 0's bands, starting from band 0's own value, so that products and
// sums need no neutral start.
template <typename Combine, typename Response>
float overBands(const EQBank& bank, Combine combine, Response response)
{
    float result = response(*bank.getBand(0, 0));
    for (int band = 1; band < EQBank::kNumBands; ++band)
        result = combine(result, response(*bank.getBand(band, 0)));
    return result;
}

} // namespace

FFTEQBank::FFTEQBank()
    : designer(std::make_unique<KernelDesigner>()),
      sent{.convolver = std::make_shared<PartitionedConvolver>(kShortLength), .correction = nullptr},
      route(sent)
{}

FFTEQBank::~FFTEQBank() = default;

void FFTEQBank::setMode(int newMode)
{
    // Out of range goes to the nearest mode, so -1 gives `kModeDigital`; this rests on the order
    // of the enum.
    mode = static_cast<EQProcessMode>(std::clamp<int>(newMode, kModeDigital, kModeLinearPhase));
    recalculate(true);
}

void FFTEQBank::setFFTSize(int length)
{
    // Clamping comes first because a negative length would turn into a huge unsigned one. Within
    // the limits, 5000 becomes 8192.
    const auto usable =
        static_cast<int>(std::bit_ceil<unsigned>(std::clamp(length, kShortLength, kMaxLongLength)));
    if (std::exchange(longLength, usable) != usable)
        recalculate(true);
}

void FFTEQBank::setSampleRate(float rate)
{
    // Only clears and marks stale: no kernel is designed for the new rate until the next forced
    // `recalculate`.
    EQBank::setSampleRate(rate);
    if (sent.convolver)
        sent.convolver->reset();
    // The bands glide from their old designs to the new ones, and so does the correction.
    if (sent.correction)
        sent.correction->clearHistory();
}

void FFTEQBank::recalculate(bool force)
{
    // The bank's setters end in an unforced call, so a run of them costs no design here.
    if (!force)
        return;

    Route next{.runsBands = mode < kModeMinimumPhase,
               .latency = getLatency(),
               .convolver = nullptr,
               .correction = nullptr};
    // A filter lasts only as long as its job, so it never holds audio from before, or at another delay. The
    // correction stays in Digital, as the unit tap, so that it fades in and out with the bands, which
    // Digital+ may design otherwise.
    if (next.runsBands) {
        // The flag must be set before `designBands`, since it can change which sections are best.
        for (int band = 0; band < kNumBands; ++band) {
            for (int channel = 0; channel < kNumChannels; ++channel)
                getBand(band, channel)->setCorrected(mode == kModeDigitalPlus);
        }
        designBands();
        next.correction = sent.correction ? sent.correction : std::make_shared<CorrectionFilter>();
        // After a long mode the bands start whole, and so does the correction.
        if (!sent.runsBands)
            next.correction->reset();
        // Must follow `designBands`, as the kernel corrects the magnitude of the sections just
        // designed.
        if (mode == kModeDigitalPlus)
            designer->designCorrectionKernel(*next.correction, *this);
        else
            next.correction->setImpulseResponse(CorrectionFilter::kUnitTap);
    } else {
        // Analogue to linear phase at one length keeps the convolver, as both delay by half of it.
        // Minimum to linear phase at 8192 goes from a latency of 0 to 4096, and so gets a new one.
        const bool sameJob = sent.convolver &&
                             sent.convolver->getLength() == static_cast<std::size_t>(longLength) &&
                             sent.latency == next.latency;
        next.convolver = sameJob ? sent.convolver : std::make_shared<PartitionedConvolver>(longLength);
        designer->designLongKernel(*next.convolver, *this, mode);
    }

    // Copied before the move empties `next`; the shared pointers let the next call reuse these
    // filters.
    sent = next;
    route.send(std::move(next));
}

int FFTEQBank::getLatency() const
{
    return mode == kModeAnaloguePhase || mode == kModeLinearPhase ? longLength / 2 : 0;
}

float FFTEQBank::prototypeMagnitude(float hz) const
{
    return overBands(*this, std::multiplies(),
                     [hz](const EQ& band) { return band.prototypeMagnitude(hz, false); });
}

float FFTEQBank::prototypePhase(float hz) const
{
    return overBands(*this, std::plus(), [hz](const EQ& band) { return band.prototypePhase(hz); });
}

float FFTEQBank::magnitudeAt(float hz) const
{
    return overBands(*this, std::multiplies(), [hz](const EQ& band) { return band.magnitudeAt(hz); });
}

float FFTEQBank::correctionRatio(float hz) const
{
    const float wanted = prototypeMagnitude(hz);
    const float reached = magnitudeAt(hz);
    // Two equal infinities would divide to NaN, and a reached gain of 0 cannot be scaled to
    // anything, so both give 1, which changes nothing.
    return wanted == reached || reached == 0.0f ? 1.0f : wanted / reached;
}

int FFTEQBank::beginBlock()
{
    takeRoute();
    // Keeps `process` from taking a second route, perhaps of another latency, after the caller has
    // been told this one's.
    blockBegun = true;
    return route.current().latency;
}

void FFTEQBank::takeRoute()
{
    // Read before `take` can replace the route. Bands that sat out a long mode still hold audio
    // from before it, which must not sound when they return.
    const bool ranBands = route.current().runsBands;
    if (route.take() && route.current().runsBands && !ranBands)
        EQBank::clearHistory();
}

template <typename Sample, typename RunBands>
void FFTEQBank::process(Sample* const* channels, int frames, int numChannels, RunBands runBands)
{
    if (!blockBegun)
        beginBlock();
    blockBegun = false;

    const Route& current = route.current();
    if (current.runsBands)
        runBands();

    // The kernels run on one channel, or on two that are both present; other layouts skip them.
    const bool stereo = numChannels == 2 && channels[1];
    const bool firRuns = (numChannels == 1 || stereo) && channels[0];
    if (!firRuns)
        return;
    if (current.correction)
        current.correction->process(channels[0], stereo ? channels[1] : nullptr, frames);
    else if (current.convolver)
        current.convolver->process(channels[0], stereo ? channels[1] : nullptr, frames);
}

void FFTEQBank::processDouble(double* const* channels, int frames, int numChannels)
{
    process(channels, frames, numChannels, [&] { EQBank::processDouble(channels, frames, numChannels); });
}

void FFTEQBank::processFloat(float* const* channels, int frames, int numChannels)
{
    process(channels, frames, numChannels, [&] { EQBank::processFloat(channels, frames, numChannels); });
}

void FFTEQBank::clearHistory()
{
    // Takes a waiting route first, or the next block could switch to filters that were not
    // cleared.
    takeRoute();
    EQBank::clearHistory();
    if (route.current().convolver)
        route.current().convolver->reset();
    if (route.current().correction)
        route.current().correction->reset();
}

} // namespace kelvanor
