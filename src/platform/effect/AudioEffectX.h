#pragma once

#include "platform/effect/AudioEffect.h"

#include <optional>

namespace kelvanor {

struct VstEvents;
struct VstTimeInfo;

enum PlugCategory { kPlugCategoryUnknown, kPlugCategoryEffect };

enum SpeakerArrangement { kSpeakerArrMono, kSpeakerArrStereo, kSpeakerArr30Music, kSpeakerArr40Music };

enum PinFlag {
    kPinIsActive = 0x1,
    kPinIsStereo = 0x2,
    kPinUsesSpeaker = 0x4, ///< The arrangement is meant.
};

/// One input or output channel.
struct PinProperties {
    std::string label;
    int flags = 0; ///< `PinFlag` bits.
    SpeakerArrangement arrangement = kSpeakerArrMono;
};

/// An effect that also describes itself to its host, and tells it of gestures and latency. [control thread]
class AudioEffectX : public AudioEffect {
public:
    using AudioEffect::AudioEffect;

    /// The two ends of a gesture on a parameter. They answer whether the host took note.
    virtual bool beginEdit(int index);
    virtual bool endEdit(int index);

    /// Tells the host to read `AEffect::initialDelay` again.
    bool ioChanged();
    /// Empty when the host does not say.
    std::string getHostVendorString();
    /// Null when the host has no transport.
    const VstTimeInfo* getTimeInfo();

    virtual std::string getVendorString() const { return {}; }
    virtual std::string getProductString() const { return {}; }
    virtual int getVendorVersion() const { return 0; }
    virtual PlugCategory getPlugCategory() const { return kPlugCategoryUnknown; }
    /// 1 for a capability that the effect has, else 0.
    virtual int canDo(std::string_view /*capability*/) const { return 0; }

    virtual std::optional<PinProperties> getInputProperties(int /*index*/) { return {}; }
    virtual std::optional<PinProperties> getOutputProperties(int /*index*/) { return {}; }
    virtual std::optional<std::string> getProgramNameIndexed(int /*category*/, int /*index*/) const
    {
        return {};
    }

    /// False when the effect leaves bypassing to the host.
    virtual bool setBypass(bool /*on*/) { return false; }
    virtual int processEvents(const VstEvents* /*events*/) { return 0; }
    /// A request that only some hosts make; 0 when it is not understood.
    virtual std::intptr_t vendorSpecific(std::int32_t /*index*/, std::intptr_t /*value*/, void* /*pointer*/,
                                         float /*option*/)
    {
        return 0;
    }
};

} // namespace kelvanor
