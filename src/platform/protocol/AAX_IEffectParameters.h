#pragma once

#include "platform/protocol/Controller.h"
#include "platform/protocol/Descriptors.h"
#include "platform/protocol/Strings.h"

namespace kelvanor {

enum class AAX_ParameterType : std::int32_t { kContinuous, kDiscrete };

struct AAX_ParameterInfo {
    double normalizedDefault = 0;
    std::int32_t steps = 0;
    AAX_ParameterType type = AAX_ParameterType::kContinuous;
    bool automatable = false;
};

/// What a control surface can ask about a parameter's present value.
enum class AAX_ValueInfo : std::int32_t { kBandShape = 0, kSwitchedOn = 1, kUsesAlternative = 2 };

enum class AAX_UpdateSource : std::int32_t { kHost, kEffect, kChunk };

/// The chunk that holds the value of every parameter but the master bypass.
inline constexpr AAX_Code kControlsChunk = aaxCode("elck");

/// One instance of an effect, as its host sees it. Values are normalised to 0..1. [control thread]
class AAX_IEffectParameters : public IACFUnknown {
public:
    static constexpr AAX_Code kInterface = aaxCode("parm");

    /// The parameters exist from this call on. It is made once.
    virtual AAX_Result Initialize(AAX_IController* controller) noexcept = 0;

    /// The effect forgets its controller, which other holders of a reference may outlive.
    virtual AAX_Result Uninitialize() noexcept = 0;

    virtual std::int32_t GetNumberOfParameters() noexcept = 0;
    virtual void GetMasterBypassParameter(AAX_IString& id) noexcept = 0;

    /// -1 for an identifier that names no parameter.
    virtual std::int32_t GetParameterIndex(const char* id) noexcept = 0;

    /// An index without a parameter gives an empty identifier.
    virtual AAX_Result GetParameterIDFromIndex(std::int32_t index, AAX_IString& id) noexcept = 0;

    virtual AAX_Result GetParameterInfo(const char* id, AAX_IString& name,
                                        AAX_ParameterInfo& info) noexcept = 0;
    virtual AAX_Result GetParameterNormalizedValue(const char* id, double& value) noexcept = 0;
    virtual AAX_Result GetParameterValueInfo(const char* id, AAX_ValueInfo selector,
                                             std::int32_t& value) noexcept = 0;
    virtual AAX_Result GetParameterText(const char* id, double value, AAX_IString& text) noexcept = 0;
    virtual AAX_Result ReadParameterText(const char* id, const char* text, double& value) noexcept = 0;

    /// Asks the host for a value. Outside a gesture the request makes a gesture of its own.
    virtual AAX_Result SetParameterNormalizedValue(const char* id, double value) noexcept = 0;
    virtual AAX_Result TouchParameter(const char* id) noexcept = 0;
    virtual AAX_Result ReleaseParameter(const char* id) noexcept = 0;

    /// The one way in which a parameter gets a new value.
    virtual AAX_Result UpdateParameterNormalizedValue(const char* id, double value,
                                                      AAX_UpdateSource source) noexcept = 0;

    /// Grows with every update, so that a host can tell when its project needs saving.
    virtual std::uint32_t GetNumberOfChanges() noexcept = 0;

    /// Posts each parameter updated since the last call to the controller, once.
    virtual AAX_Result DispatchPackets() noexcept = 0;

    /// Fills a private block of the render context, before the first render call.
    virtual AAX_Result ResetFieldData(AAX_Field field, void* data, std::uint32_t size) noexcept = 0;

    virtual std::int32_t GetNumberOfChunks() noexcept = 0;
    virtual AAX_Result GetChunkIDFromIndex(std::int32_t index, AAX_Code& id) noexcept = 0;
    virtual AAX_Result GetChunkSize(AAX_Code id, std::uint32_t& size) noexcept = 0;
    virtual AAX_Result GetChunk(AAX_Code id, AAX_Chunk& chunk) noexcept = 0;
    virtual AAX_Result SetChunk(AAX_Code id, const AAX_Chunk& chunk) noexcept = 0;

protected:
    ~AAX_IEffectParameters() = default;
};

} // namespace kelvanor
