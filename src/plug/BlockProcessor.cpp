/*
 * Runs the host's audio through the equaliser bank and the output gain, in double precision and in
 * pieces of at most `kMaxBlock` frames. Each piece is copied into work buffers, processed there in
 * place, checked for clipping and copied out. Every piece also goes into the delay rings, which
 * give back the unprocessed signal in time with the bank's output for bypass and for the channel
 * left alone. The control thread sends settings, buffers and rings, and `process` takes them once,
 * before anything uses them.
 */
#include "plug/BlockProcessor.h"

#include "dsp/DF1Section.h"
#include "dsp/FFTEQBank.h"
#include "dsp/FlushToZero.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace kelvanor {
namespace {

/// +360 dB. An input beyond it is no audio.
constexpr float kLoudestInput = 1e18f;

/// Silence in place of a NaN too. A mask and not a choice, or the loops that call this are not vectorised.
template <typename Sample>
Sample silencedBeyond(Sample limit, Sample sample)
{
    using Bits = std::conditional_t<sizeof(Sample) == 4, std::int32_t, std::int64_t>;
    // A NaN fails every comparison, so it gets the mask 0 as well.
    const Bits keep = std::abs(sample) <= limit ? -1 : 0;
    return std::bit_cast<Sample>(std::bit_cast<Bits>(sample) & keep);
}

/// What is no audio becomes silence, so that it cannot stick in a filter or a meter.
template <typename Sample>
void readInput(const Sample* input, double* work, int frames)
{
    for (int frame = 0; frame < frames; ++frame)
        work[frame] = silencedBeyond<Sample>(kLoudestInput, input[frame]);
}

/// Automation that swings a sharp resonance to and fro can pump it up without limit, and one infinity would
/// disable every effect after this one.
template <typename Sample>
void writeOutput(const double* work, Sample* output, int frames)
{
    // A double of 1e39 becomes infinity as a float, which is above the limit and so is written as
    // 0.
    for (int frame = 0; frame < frames; ++frame)
        output[frame] = silencedBeyond(std::numeric_limits<Sample>::max(), static_cast<Sample>(work[frame]));
}

template <typename Sample>
std::array<Sample*, 2> channelsOf(Sample* const* array)
{
    // A null array gives two null pointers, so that callers need only test the channels.
    return array ? std::array{array[0], array[1]} : std::array<Sample*, 2>{};
}

void scale(double* samples, int frames, double gain)
{
    for (int frame = 0; frame < frames; ++frame)
        samples[frame] *= gain;
}

/// Makes mid and side of left and right; with a gain of a half, left and right of mid and side.
void sumAndDifference(std::array<double*, 2> channels, int frames, double gain = 1)
{
    for (int frame = 0; frame < frames; ++frame) {
        // Both are read before either is written, since the result replaces its source. 0.8 and
        // 0.2 become 1.0 and 0.6, and with a gain of a half those become 0.8 and 0.2 again.
        const double first = channels[0][frame];
        const double second = channels[1][frame];
        channels[0][frame] = (first + second) * gain;
        channels[1][frame] = (first - second) * gain;
    }
}

} // namespace

void BlockProcessor::ensureWorkBuffers(int frames)
{
    if (frames <= workCapacity)
        return;
    workCapacity = frames;
    const std::vector<double> buffer(frames);
    workBuffers.send({{buffer, buffer}, {buffer, buffer}});
}

void BlockProcessor::renewDelayRings(int delayLength)
{
    // The extra `kMaxBlock` leaves room for a whole piece at the longest delay; `DelayRing::read`
    // gives silence if delay and frames together exceed the ring.
    delayRings.send({DelayRing(delayLength, kMaxBlock), DelayRing(delayLength, kMaxBlock)});
}

template <typename Sample>
void BlockProcessor::process(const Sample* const* inputs, Sample* const* outputs, int frames)
{
    const FlushToZero flushToZero;
    // Taken once per call and not per piece, so that a change never falls in the middle of a host
    // block.
    settings.take();
    workBuffers.take();
    delayRings.take();

    auto from = channelsOf(inputs);
    from[1] = from[1] ? from[1] : from[0];
    const auto to = channelsOf(outputs);
    const int channels = to[1] ? 2 : 1;
    auto& buffers = workBuffers.current().signal;
    const Channels signal{buffers[0].data(), to[1] ? buffers[1].data() : nullptr};

    for (int done = 0, count = 0; done < frames; done += count) {
        // 2500 frames are done as 1024, 1024 and 452.
        count = std::min(frames - done, kMaxBlock);
        // Both channels are read before any output is written. As inputs may be outputs, writing
        // the first could otherwise overwrite what the second has yet to read.
        for (int channel = 0; channel < channels; ++channel) {
            if (from[channel])
                readInput(from[channel] + done, signal[channel], count);
            else
                std::fill_n(signal[channel], count, 0.0);
        }

        if (channels == 1 || settings.current().stereoMode == StereoMode::kStereo)
            processStereoOrMono(signal, count);
        else
            processOneOfTwo(signal, count);

        // Measured after the gain and before the conversion to the host's format, on what is about
        // to be heard.
        meters.detectClipping(signal[0], signal[1], count, settings.current().clipThreshold);
        for (int channel = 0; channel < channels; ++channel) {
            if (to[channel])
                writeOutput(signal[channel], to[channel] + done, count);
        }
    }
}

// The template's body is in this source file, so both sample formats have to be instantiated here
// for callers elsewhere to link.
template void BlockProcessor::process(const float* const*, float* const*, int);
template void BlockProcessor::process(const double* const*, double* const*, int);

void BlockProcessor::processStereoOrMono(Channels signal, int frames)
{
    monitor(true, signal, frames);
    equalise(signal, frames);
    applyGain(signal, frames);
    monitor(false, signal, frames);
}

/// Mid, Side, Left and Right: one channel is equalised, and the other only delayed.
void BlockProcessor::processOneOfTwo(Channels signal, int frames)
{
    const BlockSettings& now = settings.current();
    const bool midSide = now.stereoMode == StereoMode::kMid || now.stereoMode == StereoMode::kSide;
    // Mid and left are in channel 0, side and right in channel 1.
    const int chosen = now.stereoMode == StereoMode::kMid || now.stereoMode == StereoMode::kLeft ? 0 : 1;
    const int other = 1 - chosen;
    const Channels spare{workBuffers.current().spare[0].data(), workBuffers.current().spare[1].data()};
    const auto encode = [&](Channels channels) {
        if (midSide)
            sumAndDifference(channels, frames);
    };

    // The displays want the encoded input, but the rings and the bank must get left and right as
    // they came. So the encoding is done on a copy, and only if a display listens here.
    if (now.metersPre || now.analyserPre) {
        std::copy_n(signal[0], frames, spare[0]);
        std::copy_n(signal[1], frames, spare[1]);
        encode(spare);
        // The second pointer stays null, so the chosen channel is treated as mono.
        monitor(true, {spare[chosen]}, frames);
    }

    equalise(signal, frames);
    encode(signal);
    applyGain({signal[chosen]}, frames);
    monitor(false, {signal[chosen]}, frames);

    // Mid is a sum, so it is halved to come back to the level of one channel: 0.8 and 0.2 give
    // 1.0, heard as 0.5 on both sides. Left and right are copied as they are. The result is
    // already left and right, so the decoding below must be skipped.
    if (now.solo == SoloMode::kSelect) {
        if (midSide)
            scale(signal[chosen], frames, 0.5);
        std::copy_n(signal[chosen], frames, signal[other]);
        return;
    }

    if (now.solo == SoloMode::kMute) {
        std::fill_n(signal[other], frames, 0.0);
    } else {
        // `equalise` has already written this piece to the rings and set `latency`, so the dry
        // signal lines up with the chosen channel. It overwrites the monitoring copy, which is
        // finished with.
        readDry(spare, frames);
        encode(spare);
        std::copy_n(spare[other], frames, signal[other]);
    }
    if (midSide)
        sumAndDifference(signal, frames, 0.5);
}

/// Leaves the bank's output in `signal`, or in bypass its input, as late as that would be.
void BlockProcessor::equalise(Channels signal, int frames)
{
    const int channels = signal[1] ? 2 : 1;
    // The rings must be written first, because the bank replaces the input in `signal` with its
    // output.
    for (int channel = 0; channel < channels; ++channel)
        delayRings.current()[channel].write(signal[channel], frames);

    latency = bank.beginBlock();
    bank.processDouble(signal.data(), frames, channels);

    if (settings.current().bypassed)
        readDry(signal, frames);
}

void BlockProcessor::readDry(Channels into, int frames)
{
    for (int channel = 0; channel < 2 && into[channel]; ++channel)
        delayRings.current()[channel].read(into[channel], frames, latency);
}

void BlockProcessor::applyGain(Channels channels, int frames)
{
    const BlockSettings& now = settings.current();
    // The gain is not applied in bypass, but its state keeps up, so that leaving bypass does not
    // start a glide from an old value.
    if (now.bypassed)
        outputGain.jump(now.outputGain);
    else
        outputGain.apply(now.outputGain, channels, frames);
}

void BlockProcessor::GainGlide::apply(double to, Channels channels, int frames)
{
    // A new target in the middle of a glide starts from the gain reached so far, so there is no
    // jump.
    if (to != target) {
        target = to;
        framesLeft = DF1Section::kRampFrames;
        step = (target - now) / framesLeft;
    }
    const int gliding = std::min(frames, framesLeft);
    for (int channel = 0; channel < 2 && channels[channel]; ++channel) {
        double* const samples = channels[channel];
        // Counting from 1 puts the last frame of the glide on the target.
        for (int frame = 0; frame < gliding; ++frame)
            samples[frame] *= now + step * (frame + 1);
        if (target != 1)
            scale(samples + gliding, frames - gliding, target);
    }
    // The state moves on only after both channels are done, so that they get the same ramp. At the
    // end it is set to the target itself, which leaves no rounding error behind.
    framesLeft -= gliding;
    now = framesLeft == 0 ? target : now + step * gliding;
}

void BlockProcessor::GainGlide::jump(double to)
{
    now = target = to;
    framesLeft = 0;
}

/// Feeds whichever of the two displays listens at this point.
void BlockProcessor::monitor(bool pre, Channels channels, int frames)
{
    const BlockSettings& now = settings.current();
    // Each piece passes one point before the equaliser and one after it, and a display is fed at
    // just one of them.
    if (now.metersPre == pre)
        meters.followMeters(channels[0], channels[1], frames, now.ballistics);
    if (now.analyserPre == pre)
        analyser.feedAnalyser(channels[0], channels[1], frames);
}

} // namespace kelvanor
