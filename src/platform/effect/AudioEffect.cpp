#include "platform/effect/AudioEffect.h"

#include "platform/effect/AEffEditor.h"

#include <algorithm>
#include <cmath>

namespace kelvanor {
namespace {

// Far beyond any converter on both sides; they only keep nonsense away from the arithmetic.
constexpr float kLowestSampleRate = 1e3f;
constexpr float kHighestSampleRate = 1e7f;

template <typename Sample, auto operation>
void enter(AEffect* effect, const Sample* const* inputs, Sample* const* outputs, std::int32_t frames)
{
    (effect->object->*operation)(inputs, outputs, frames);
}

} // namespace

AudioEffect::AudioEffect(audioMasterCallback host, int programCount, int parameterCount)
    : record{.process = enter<float, &AudioEffect::process>,
             .processReplacing = enter<float, &AudioEffect::processReplacing>,
             .processDoubleReplacing = enter<double, &AudioEffect::processDoubleReplacing>,
             .numPrograms = programCount,
             .numParams = parameterCount,
             .object = this},
      audioMaster(host)
{}

AudioEffect::~AudioEffect() = default;

void AudioEffect::close()
{
    if (editor && editor->isOpen())
        editor->close();
}

void AudioEffect::setSampleRate(float rate)
{
    if (rate >= kLowestSampleRate && rate <= kHighestSampleRate)
        sampleRate = rate;
}

void AudioEffect::setParameterAutomated(int index, float value)
{
    if (!std::isfinite(value))
        return;
    if (isParameter(index))
        value = std::clamp(value, 0.0f, 1.0f);
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::setEditor(std::unique_ptr<AEffEditor> newEditor)
{
    editor = std::move(newEditor);
    record.flags = editor ? record.flags | kEffectHasEditor : record.flags & ~kEffectHasEditor;
}

std::intptr_t AudioEffect::callHost(HostOpcode opcode, int index, std::intptr_t value, void* pointer,
                                    float option)
{
    return audioMaster ? audioMaster(&record, opcode, index, value, pointer, option) : 0;
}

} // namespace kelvanor
