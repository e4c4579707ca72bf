/*
 * Passes one mono channel through and then misbehaves in one chosen way. GetEffectDescriptions
 * registers the effect: it tells the host where in Context each pointer belongs, and hands it
 * render and the factory of NoParameters. The host then calls render with a context laid out that
 * way, whose sample rate, cast to PlantedFault, selects the fault.
 */
#include "system/validation/FaultyPlugin.h"

#include "platform/protocol/AAX_CEffectParameters.h"
#include "platform/protocol/Exports.h"

#include <xmmintrin.h>

#include <algorithm>
#include <limits>
#include <mutex>

namespace kelvanor {

namespace {

// Each member is one pointer wide, since the host is told their places by index: inputs 0, outputs
// 1, frames 2, sampleRate 3.
struct Context {
    float* const* inputs;
    float* const* outputs;
    const std::int32_t* frames;
    const float* sampleRate;
};

// At file scope, so that the compiler cannot drop the work done on them.
std::vector<float> grown;
// Starts with storage, so that the first kFree has something to release; a later one finds none.
std::vector<float> dropped(1);
std::mutex mutex;

void render(const void* const* first, const void* const*) noexcept
{
    using enum test::PlantedFault;
    const auto& context = *static_cast<const Context*>(*first);
    // A rate of 3, for instance, selects kLock.
    const auto fault = static_cast<test::PlantedFault>(*context.sampleRate);
    float* const input = context.inputs[0];
    float* const output = context.outputs[0];
    const int frames = *context.frames;

    // With 64 frames, kSkipsLastSample copies 63 and leaves the last output sample as the caller
    // had it.
    std::copy_n(input, fault == kSkipsLastSample ? frames - 1 : frames, output);
    switch (fault) {
    case kNone:
    case kSkipsLastSample:
        break;
    case kAllocation:
        // Allocates only while `grown` is too small, so a second call of the same length adds no
        // allocation.
        grown.resize(frames);
        break;
    case kFree:
        dropped = std::vector<float>();
        break;
    case kLock:
        mutex.lock();
        mutex.unlock();
        break;
    case kInfinity:
        output[0] = std::numeric_limits<float>::infinity();
        break;
    case kWritesBeforeOutput:
        output[-1] = 0;
        break;
    case kWritesPastOutput:
        output[frames] = 0;
        break;
    case kWritesToInput:
        input[0] = 0;
        break;
    case kLeavesFlushToZero:
        // Stays set in the calling thread after the return.
        _MM_SET_FLUSH_ZERO_MODE(_MM_FLUSH_ZERO_ON);
        break;
    }
}

struct NoParameters final : AAX_CEffectParameters {
    static IACFUnknown* create() noexcept { return std::make_unique<NoParameters>().release(); }

    AAX_Result EffectInit() override { return AAX_Result::kSuccess; }
};

} // namespace

AAX_Result GetEffectDescriptions(AAX_ICollection& collection)
{
    AAX_IEffectDescriptor& effect = *collection.NewDescriptor();
    AAX_IComponentDescriptor& component = *effect.NewComponentDescriptor();
    component.AddAudioIn(offsetof(Context, inputs) / sizeof(void*));
    component.AddAudioOut(offsetof(Context, outputs) / sizeof(void*));
    component.AddAudioBufferLength(offsetof(Context, frames) / sizeof(void*));
    component.AddSampleRate(offsetof(Context, sampleRate) / sizeof(void*));

    AAX_IPropertyMap& properties = *component.NewPropertyMap();
    properties.AddProperty(AAX_Property::kOutputStem, static_cast<std::uint32_t>(AAX_Stem::kMono));
    component.AddProcessProc_Native(render, properties);

    effect.AddComponent(component);
    effect.AddProcPtr(NoParameters::create, AAX_Procedure::kCreateParameters);
    collection.AddEffect("faulty", effect);
    return AAX_Result::kSuccess;
}

std::span<const AAX_Class> GetLibraryClasses()
{
    return {};
}

} // namespace kelvanor
