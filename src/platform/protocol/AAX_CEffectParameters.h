#pragma once

#include "platform/protocol/AAX_IEffectParameters.h"
#include "platform/protocol/PacketDispatcher.h"
#include "platform/protocol/ParameterManager.h"

#include <map>

namespace kelvanor {

/// The base of an effect: it keeps the parameters, talks to the host's automation and serves the controls
/// chunk. [control thread]
class AAX_CEffectParameters : public CACFUnknown<AAX_IEffectParameters> {
public:
    AAX_Result Initialize(AAX_IController* hostController) noexcept override;
    AAX_Result Uninitialize() noexcept override;

    std::int32_t GetNumberOfParameters() noexcept override { return parameterManager.Count(); }
    void GetMasterBypassParameter(AAX_IString& id) noexcept override;
    std::int32_t GetParameterIndex(const char* id) noexcept override { return parameterManager.IndexOf(id); }
    AAX_Result GetParameterIDFromIndex(std::int32_t index, AAX_IString& id) noexcept override;
    AAX_Result GetParameterInfo(const char* id, AAX_IString& name, AAX_ParameterInfo& info) noexcept override;
    AAX_Result GetParameterNormalizedValue(const char* id, double& value) noexcept override;
    AAX_Result GetParameterValueInfo(const char* id, AAX_ValueInfo selector,
                                     std::int32_t& value) noexcept override;
    AAX_Result GetParameterText(const char* id, double value, AAX_IString& text) noexcept override;
    AAX_Result ReadParameterText(const char* id, const char* text, double& value) noexcept override;

    AAX_Result SetParameterNormalizedValue(const char* id, double value) noexcept override;
    AAX_Result TouchParameter(const char* id) noexcept override;
    AAX_Result ReleaseParameter(const char* id) noexcept override;

    /// Limits `value` to 0..1, and refuses one that is not finite.
    AAX_Result UpdateParameterNormalizedValue(const char* id, double value,
                                              AAX_UpdateSource source) noexcept override;
    std::uint32_t GetNumberOfChanges() noexcept override { return changeCount; }
    AAX_Result DispatchPackets() noexcept override;

    /// Fills the block with zeros.
    AAX_Result ResetFieldData(AAX_Field field, void* data, std::uint32_t size) noexcept override;

    std::int32_t GetNumberOfChunks() noexcept override { return 1; }
    AAX_Result GetChunkIDFromIndex(std::int32_t index, AAX_Code& id) noexcept override;
    AAX_Result GetChunkSize(AAX_Code id, std::uint32_t& size) noexcept override;
    AAX_Result GetChunk(AAX_Code id, AAX_Chunk& chunk) noexcept override;
    AAX_Result SetChunk(AAX_Code id, const AAX_Chunk& chunk) noexcept override;

protected:
    /// Adds the parameters. The controller is there by now.
    virtual AAX_Result EffectInit() = 0;

    /// What the controls chunk saves: by default the host's copies, in index order.
    virtual ControlsState GetControlsState() const;

    /// Null before `Initialize` and after `Uninitialize`.
    AAX_IController* Controller() const { return controller; }

    /// Copies nothing unless all of `bytes` fits.
    static AAX_Result FillChunk(AAX_Chunk& chunk, std::string_view name, std::span<const std::uint8_t> bytes);
    static std::span<const std::uint8_t> BytesOf(const AAX_Chunk& chunk);

    ParameterManager parameterManager;

private:
    /// Runs `work` on the parameter `id`, if there is one.
    template <typename Work>
    AAX_Result withParameter(const char* id, Work&& work) noexcept
    {
        AAX_IParameter* parameter = parameterManager.Find(id);
        return parameter ? withoutThrowing([&] { return work(*parameter); }) : AAX_Result::kNoSuchParameter;
    }

    void restoreControl(const ControlValue& control);

    AAX_IController* controller = nullptr;
    AAX_IAutomation* automation = nullptr;
    PacketDispatcher packetDispatcher;
    std::map<const AAX_IParameter*, int> openGestures;
    std::uint32_t changeCount = 0;
};

} // namespace kelvanor
