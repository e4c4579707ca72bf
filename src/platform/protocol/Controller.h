#pragma once

#include "platform/protocol/Unknown.h"

namespace kelvanor {

/// Hears what the user does to a parameter in the effect's own editor. [control thread]
class AAX_IAutomation {
public:
    virtual void Touch(const char* id) noexcept = 0;

    /// The host answers with `UpdateParameterNormalizedValue`, inside this call or later.
    virtual void RequestValue(const char* id, double normalized) noexcept = 0;

    virtual void Release(const char* id) noexcept = 0;

protected:
    ~AAX_IAutomation() = default;
};

/// The host's side of one instance. It lives until the effect's `Uninitialize`. [control thread]
class AAX_IController {
public:
    virtual float GetSampleRate() noexcept = 0;
    virtual AAX_Stem GetStemFormat() noexcept = 0;
    virtual void SetSignalLatency(std::int32_t frames) noexcept = 0;

    /// Null in a host without automation, where the effect applies its own changes.
    virtual AAX_IAutomation* GetAutomation() noexcept = 0;

    /// The instance's parameters object, without a new reference. This is how its editor finds it.
    virtual IACFUnknown* GetEffectParameters() noexcept = 0;

    /// One parameter that changed since the last `DispatchPackets`.
    virtual void PostPacket(const char* id) noexcept = 0;

protected:
    ~AAX_IController() = default;
};

} // namespace kelvanor
