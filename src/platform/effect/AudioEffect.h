#pragma once

#include "platform/effect/AEffect.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kelvanor {

class AEffEditor;

/// The base of an effect: audio, parameters, programs and state. Parameter values are normalised to 0..1.
/// Everything but the three process operations belongs to the control thread.
class AudioEffect {
public:
    /// `host` may be null: the effect then tells nobody, and every question is answered with 0.
    AudioEffect(audioMasterCallback host, int programCount, int parameterCount);
    virtual ~AudioEffect();
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    AEffect* getAeffect() { return &record; }
    const AEffect* getAeffect() const { return &record; }

    /// Null for an effect without one.
    AEffEditor* getEditor() const { return editor.get(); }

    /// Processing starts, or starts again after a break or a change of sample rate.
    virtual void resume() {}
    /// The host is about to destroy the effect. Closes the editor's window, if it is open.
    void close();

    /// A rate at which no audio runs (zero, negative, absurdly high, not a number) is ignored.
    virtual void setSampleRate(float rate);
    float getSampleRate() const { return sampleRate; }

    /// See `AEffect::ProcessEntry`. [audio thread]
    virtual void process(const float* const* inputs, float* const* outputs, int frames) = 0;
    virtual void processReplacing(const float* const* inputs, float* const* outputs, int frames) = 0;
    virtual void processDoubleReplacing(const double* const* inputs, double* const* outputs, int frames) = 0;

    bool isParameter(int index) const { return index >= 0 && index < record.numParams; }
    virtual void setParameter(int /*index*/, float /*value*/) {}
    virtual float getParameter(int /*index*/) const { return 0; }
    /// `setParameter` for a change that did not come from the host, which is then told of it. The host
    /// never hears of a value that is not finite, nor of a parameter outside 0..1.
    void setParameterAutomated(int index, float value);

    /// These texts are empty for an index that names no parameter.
    virtual std::string getParameterName(int /*index*/) const { return {}; }
    virtual std::string getParameterLabel(int /*index*/) const { return {}; }
    virtual std::string getParameterDisplay(int /*index*/) const { return {}; }

    virtual void setProgram(int program) { currentProgram = program; }
    int getProgram() const { return currentProgram; }
    virtual void setProgramName(std::string_view /*name*/) {}
    virtual std::string getProgramName() const { return {}; }

    /// The state of the current program (`isPreset`) or of the whole effect. The bytes stay valid until the
    /// next call.
    virtual std::span<const std::uint8_t> getChunk(bool /*isPreset*/) { return {}; }
    /// False, with nothing changed, when `chunk` holds no such state.
    virtual bool setChunk(std::span<const std::uint8_t> /*chunk*/, bool /*isPreset*/) { return false; }

protected:
    void setEditor(std::unique_ptr<AEffEditor> newEditor);

    std::intptr_t callHost(HostOpcode opcode, int index = 0, std::intptr_t value = 0, void* pointer = nullptr,
                           float option = 0);

    AEffect record;
    int currentProgram = 0;

private:
    audioMasterCallback audioMaster;
    float sampleRate = 44100;
    std::unique_ptr<AEffEditor> editor;
};

} // namespace kelvanor
