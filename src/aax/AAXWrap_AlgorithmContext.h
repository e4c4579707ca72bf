#pragma once

#include "platform/protocol/Descriptors.h"
#include "platform/protocol/Transport.h"

#include <cstddef>

namespace kelvanor {

class AAXWrap_Parameters;

/// What the host hands the render procedure for one instance. It knows the record only as pointers, by the
/// numbers below.
struct AAXWrap_AlgorithmContext {
    const float* const* inputs;
    float* const* outputs;
    const std::int32_t* frames;
    const float* sampleRate;
    const std::int64_t* clock;
    const void* midiIn; ///< Not read. Without a MIDI input, a private block keeps the place.
    AAX_IMIDINode* transportNode;
    AAXWrap_Parameters* const* adapter;
    float* meters;         ///< Not written: the editor has the meters.
    const void* sideChain; ///< Not read, and kept like `midiIn`.
};

enum : AAX_Field {
    kFieldInputs,
    kFieldOutputs,
    kFieldFrames,
    kFieldSampleRate,
    kFieldClock,
    kFieldMidiIn,
    kFieldTransportNode,
    kFieldAdapter,
    kFieldMeters,
    kFieldSideChain,
    kNumFields
};

static_assert(sizeof(AAXWrap_AlgorithmContext) == kNumFields * sizeof(void*));
static_assert(offsetof(AAXWrap_AlgorithmContext, adapter) == kFieldAdapter * sizeof(void*));

} // namespace kelvanor
