/*
 * Builds the record of pointers that a component's render procedure reads, and renders through it.
 * The pointers are set once, in the constructor; `prepare` then changes only what they point to,
 * namely the channel arrays, the clock and the length. The transport derives its musical position
 * from that same clock.
 */
#include "host/RenderContext.h"

#include "host/Failure.h"

#include <algorithm>

namespace kelvanor::host {

void Transport::GetCurrentMeter(std::int32_t& numerator, std::int32_t& denominator) noexcept
{
    numerator = denominator = 4;
}

void Transport::GetCurrentLoopPosition(bool& looping, std::int64_t& startTick, std::int64_t& endTick) noexcept
{
    looping = false;
    startTick = endTick = 0;
}

std::int64_t Transport::GetCurrentTickPosition() noexcept
{
    // At 48000 Hz, frame 48000 is 1/60 of a minute, which at tempo 120 makes two quarter notes.
    const double minutes = static_cast<double>(frame) / sampleRate / 60;
    return static_cast<std::int64_t>(minutes * kTempo * kTicksPerQuarterNote);
}

RenderContext::RenderContext(const Component& component, AAX_IEffectParameters& effect, float sampleRate)
    : procedure(component.render),
      record(component.fields.size()),
      inputChannels(channelsOf(component.stem())),
      outputChannels(inputChannels.size())
{
    transport.sampleRate = sampleRate;
    // `at` throws for an index beyond the number of fields, so the indices must run from 0 without
    // gaps.
    for (const auto& [index, field] : component.fields)
        record.at(index) = targetOf(index, field, effect);
}

const void* RenderContext::prepare(const float* const* inputs, float* const* outputs, int frames)
{
    std::copy_n(inputs, inputChannels.size(), inputChannels.begin());
    std::copy_n(outputs, outputChannels.size(), outputChannels.begin());
    // Adds the length of the previous buffer: with buffers of 512 frames the clock reads 0, then
    // 512, then 1024.
    transport.frame += length;
    length = frames;
    return record.data();
}

void RenderContext::render(const float* const* inputs, float* const* outputs, int frames)
{
    const void* context = prepare(inputs, outputs, frames);
    // The procedure takes a range of contexts, here just one.
    procedure(&context, &context + 1);
}

const void* RenderContext::targetOf(AAX_Field index, const Field& field, AAX_IEffectParameters& effect)
{
    using enum Field::Kind;
    switch (field.kind) {
    case kAudioIn:
        return inputChannels.data();
    case kAudioOut:
        return outputChannels.data();
    case kBufferLength:
        return &length;
    case kSampleRate:
        return &transport.sampleRate;
    case kClock:
        return &transport.frame;
    case kMIDIInput:
    case kTransport:
        // `Transport` has two bases, so the cast picks the right one before the type is lost in
        // `const void*`.
        return static_cast<AAX_IMIDINode*>(&transport);
    case kSideChain:
    case kMeters:
    case kPrivateData:
        break;
    }
    // Starts as zeros, and stays so here for side chain and meters.
    std::uint8_t* block = blocks.emplace_back(field.size).data();
    if (field.kind == kPrivateData)
        require(effect.ResetFieldData(index, block, field.size), "fill its render context");
    return block;
}

} // namespace kelvanor::host
