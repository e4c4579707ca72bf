#pragma once

#include "host/Description.h"
#include "platform/protocol/AAX_IEffectParameters.h"
#include "platform/protocol/Transport.h"

#include <list>

namespace kelvanor::host {

/// A song that plays from its start, in common time, and never loops. [audio thread]
class Transport final : public AAX_IMIDINode, public AAX_ITransport {
public:
    AAX_ITransport* GetTransport() noexcept override { return exists ? this : nullptr; }

    double GetCurrentTempo() noexcept override { return kTempo; }
    void GetCurrentMeter(std::int32_t& numerator, std::int32_t& denominator) noexcept override;
    bool IsTransportPlaying() noexcept override { return true; }
    void GetCurrentLoopPosition(bool& looping, std::int64_t& startTick,
                                std::int64_t& endTick) noexcept override;
    std::int64_t GetCurrentTickPosition() noexcept override;
    std::int64_t GetCurrentNativeSampleLocation() noexcept override { return frame; }

    bool exists = true;
    float sampleRate = 0;
    std::int64_t frame = 0;

private:
    static constexpr double kTempo = 120;
};

/// The record of pointers that a component declared, and all that they point to.
class RenderContext {
public:
    /// Has `effect` fill the private blocks. [control thread]
    RenderContext(const Component& component, AAX_IEffectParameters& effect, float sampleRate);
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    /// Points the record at one buffer and returns it, for a render call of the caller's own. [audio thread]
    const void* prepare(const float* const* inputs, float* const* outputs, int frames);

    /// The arrays hold a pointer for each of the component's channels, and may be the same. [audio thread]
    void render(const float* const* inputs, float* const* outputs, int frames);

    Transport transport;

private:
    const void* targetOf(AAX_Field index, const Field& field, AAX_IEffectParameters& effect);

    AAX_ProcessProc procedure;
    std::vector<const void*> record;
    std::list<std::vector<std::uint8_t>> blocks;
    std::vector<const float*> inputChannels;
    std::vector<float*> outputChannels;
    std::int32_t length = 0;
};

} // namespace kelvanor::host
