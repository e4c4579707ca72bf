/*
 * Joins the host's calls to the operations that a derived plug-in supplies. Audio goes through the
 * process calls to `processBlockFloat` or `processBlockDouble`, and its frames are then added to a
 * counter that `updateDsp` resets on the control thread. Resuming or changing the sample rate
 * leads to `updateDsp`, while the rest answers the host's questions about pins and passes its
 * wheel moves to the editor.
 */
#include "plug/PlugBase.h"

#include "docs/NumberText.h"
#include "platform/effect/AEffEditor.h"
#include "platform/os/WheelHook.h"

#include <algorithm>

namespace kelvanor {
namespace {

// The vendor texts of hosts that need something special.
constexpr std::string_view kHostThatRoutesTheWheel = "Steinberg";
constexpr std::string_view kHostWithoutSpeakerArrangements = "Ableton";

// How a host that routes the wheel offers it. Both spellings of the request occur.
constexpr std::array kWheelRequests{fourCharacterCode("stCA"), fourCharacterCode("stCa")};
constexpr std::intptr_t kWheelSubject = fourCharacterCode("Whee");

constexpr std::array kArrangementByChannels{kSpeakerArrMono, kSpeakerArrStereo, kSpeakerArr30Music,
                                            kSpeakerArr40Music};

} // namespace

PlugBase::PlugBase(audioMasterCallback host) : AudioEffectX(host, kNumPrograms, kNumParams)
{
    record.numInputs = 2;
    record.numOutputs = 2;
    record.flags |= kEffectCanReplace | kEffectCanReplaceDoubles;
    record.uniqueID = fourCharacterCode("Kelv");

    // This host's wheel moves arrive through `vendorSpecific` instead. The switch is a namespace
    // variable, not a member, so it is not limited to this instance.
    if (getHostVendorString() == kHostThatRoutesTheWheel)
        os::mouseHookEnabled = false;
}

void PlugBase::resume()
{
    callHost(audioMasterWantMidi, 0, 1);
    // Forced, so nothing costly is put off. An override has to set up what its `updateDsp` reads,
    // such as the sample rate, before it calls this.
    updateDsp(true);
}

void PlugBase::setSampleRate(float rate)
{
    AudioEffectX::setSampleRate(rate);
    updateDsp(false);
}

void PlugBase::process(const float* const* inputs, float* const* outputs, int frames)
{
    // The frames are counted in there, so counting them here as well would double them.
    processReplacing(inputs, outputs, frames);
}

void PlugBase::processReplacing(const float* const* inputs, float* const* outputs, int frames)
{
    processBlockFloat(inputs, outputs, frames);
    countFrames(frames);
}

void PlugBase::processDoubleReplacing(const double* const* inputs, double* const* outputs, int frames)
{
    processBlockDouble(inputs, outputs, frames);
    countFrames(frames);
}

void PlugBase::countFrames(int frames)
{
    // Relaxed order is enough for a bare count that publishes no other data. A negative number
    // would wrap the unsigned counter.
    if (frames > 0)
        sampleCounter.fetch_add(frames, std::memory_order_relaxed);
}

std::optional<PinProperties> PlugBase::getInputProperties(int index)
{
    if (index < 0 || index >= record.numInputs)
        return {};
    PinProperties pin = describePin("Input ", index, record.numInputs);
    if (getHostVendorString() == kHostWithoutSpeakerArrangements)
        pin.flags &= ~kPinUsesSpeaker;
    return pin;
}

std::optional<PinProperties> PlugBase::getOutputProperties(int index)
{
    if (index < 0 || index >= record.numOutputs)
        return {};
    // Capped at two, so further outputs are still described with the stereo arrangement.
    return describePin("Output ", index, std::min(record.numOutputs, 2));
}

PinProperties PlugBase::describePin(std::string_view side, int index, int channels) const
{
    // `channels` must be at least 1, since the table is indexed by one less; the callers' range
    // checks ensure it. Counts above four take the last entry. Index 0 is labelled 1.
    return {.label = std::string(side) + formatInt(index + 1),
            .flags = kPinIsActive | kPinUsesSpeaker | (record.numOutputs == 2 ? kPinIsStereo : 0),
            .arrangement =
                kArrangementByChannels[std::min<int>(channels, kArrangementByChannels.size()) - 1]};
}

std::intptr_t PlugBase::vendorSpecific(std::int32_t index, std::intptr_t value, void* /*pointer*/,
                                       float option)
{
    const bool isWheel = std::ranges::count(kWheelRequests, index) != 0 && value == kWheelSubject;
    // Answers 1 only if an editor exists and took the move, else 0.
    return isWheel && getEditor() && getEditor()->onWheel(option) ? 1 : 0;
}

} // namespace kelvanor
