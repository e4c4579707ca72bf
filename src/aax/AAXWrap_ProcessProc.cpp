/*
 * Renders a block for every context in the host's range whose adapter is filled in. The adapter
 * first brings its time info up to date from the context's clock and transport, then gathers the
 * channel pointers and has the plug-in object process them. That order matters, because the host
 * callback answers time requests with a pointer to this same time info.
 */
#include "aax/AAXWrap_ProcessProc.h"

#include "aax/AAXWrap_AlgorithmContext.h"
#include "aax/AAXWrap_Parameters.h"

#include <array>

namespace kelvanor {

namespace {

double quarterNotes(std::int64_t ticks)
{
    // The cast comes before the division, so that a position between two quarter notes keeps its
    // fraction.
    return static_cast<double>(ticks) / kTicksPerQuarterNote;
}

void readTransport(AAX_ITransport& transport, VstTimeInfo& time)
{
    time.tempo = transport.GetCurrentTempo();
    transport.GetCurrentMeter(time.timeSigNumerator, time.timeSigDenominator);
    const bool playing = transport.IsTransportPlaying();

    bool looping = false;
    std::int64_t loopStart = 0;
    std::int64_t loopEnd = 0;
    transport.GetCurrentLoopPosition(looping, loopStart, loopEnd);
    time.cycleStartPos = quarterNotes(loopStart);
    time.cycleEndPos = quarterNotes(loopEnd);

    time.ppqPos = quarterNotes(transport.GetCurrentTickPosition());
    time.samplePos = static_cast<double>(transport.GetCurrentNativeSampleLocation());
    // Assigned afresh rather than added to, so that a stopped transport loses its playing bit.
    time.flags = kNanoSecondsValid | kPpqPosValid | kTempoValid | kCyclePosValid | kTimeSigValid |
                 (playing ? kTransportPlaying : 0) | (looping ? kTransportLooping : 0);
}

} // namespace

void AAXWrap_ProcessProc(const void* const* first, const void* const* end) noexcept
{
    for (const void* record : std::span(first, end)) {
        const auto& context = *static_cast<const AAXWrap_AlgorithmContext*>(record);
        if (context.adapter && *context.adapter)
            (*context.adapter)->render(context);
    }
}

void AAXWrap_Parameters::render(const AAXWrap_AlgorithmContext& context)
{
    timeInfo.sampleRate = *context.sampleRate;
    timeInfo.nanoSeconds = static_cast<double>(*context.clock);
    // Without a transport, the tempo, positions and flags keep whatever they held before this
    // call.
    if (AAX_ITransport* transport = context.transportNode ? context.transportNode->GetTransport() : nullptr)
        readTransport(*transport, timeInfo);

    // The plug-in object always has two channels, and takes a null one as absent.
    std::array<const float*, 2> inputs{};
    std::array<float*, 2> outputs{};
    // With a host count of 1 only index 0 is filled, and index 1 stays null.
    for (int channel = 0; channel < std::min<int>(hostChannelCount, inputs.size()); ++channel) {
        inputs[channel] = context.inputs[channel];
        outputs[channel] = context.outputs[channel];
    }
    AEffect* effect = plug->getAeffect();
    effect->processReplacing(effect, inputs.data(), outputs.data(), *context.frames);
}

} // namespace kelvanor
