#pragma once

#include "aax/AwaitedEchoes.h"
#include "platform/effect/VstTimeInfo.h"
#include "platform/protocol/AAX_CEffectParameters.h"
#include "plug/Plug.h"

namespace kelvanor {

struct AAXWrap_AlgorithmContext;

/// One instance as the host sees it. It owns the plug-in object and mirrors its parameters, index for index,
/// with "Master Bypass" after them. [control thread, but for `render`]
class AAXWrap_Parameters final : public AAX_CEffectParameters {
public:
    /// Asked for by the GUI object, which thereby knows that the host has handed it one of these.
    static constexpr AAX_Code kInterface = aaxCode("wrap");

    static IACFUnknown* Create() noexcept;

    AAXWrap_Parameters();
    ~AAXWrap_Parameters() override;

    Plug& getPlug() const { return *plug; }

    // Parameters (AAXWrap_Parameters.cpp)

    void* QueryInterface(AAX_Code id) noexcept override;
    AAX_Result GetParameterValueInfo(const char* id, AAX_ValueInfo selector,
                                     std::int32_t& value) noexcept override;
    AAX_Result UpdateParameterNormalizedValue(const char* id, double value,
                                              AAX_UpdateSource source) noexcept override;
    AAX_Result ResetFieldData(AAX_Field field, void* data, std::uint32_t size) noexcept override;

    // State (AAXWrap_Chunks.cpp): the controls chunk, then the plug-in object's bank

    std::int32_t GetNumberOfChunks() noexcept override { return 2; }
    AAX_Result GetChunkIDFromIndex(std::int32_t index, AAX_Code& id) noexcept override;
    AAX_Result GetChunkSize(AAX_Code id, std::uint32_t& size) noexcept override;
    AAX_Result GetChunk(AAX_Code id, AAX_Chunk& chunk) noexcept override;
    AAX_Result SetChunk(AAX_Code id, const AAX_Chunk& chunk) noexcept override;

    /// In AAXWrap_ProcessProc.cpp. [audio thread]
    void render(const AAXWrap_AlgorithmContext& context);

private:
    /// What the plug-in object calls its host.
    static std::intptr_t AAXWrap_HostCallback(AEffect* effect, std::int32_t opcode, std::int32_t index,
                                              std::intptr_t value, void* pointer, float option);

    AAX_Result EffectInit() override;
    ControlsState GetControlsState() const override;

    void addPlugParameter(int index);
    void addMasterBypass();
    void sendToHost(int index, float value);
    void takeFromHost(int index, float value, AAX_UpdateSource source);
    void followPlugsBypass();
    void followBypassInMaster();
    void reportLatency();
    const char* identifierOf(int index) const;
    AAX_Code plugChunkID() const { return static_cast<AAX_Code>(plug->getAeffect()->uniqueID); }

    /// Before `plug`, whose editor may still end a gesture as it goes.
    std::array<AwaitedEchoes, kNumParams> awaitedEchoes;
    std::unique_ptr<Plug> plug;
    bool plugHandlesBypass;
    const AAX_IParameter* masterBypassParameter = nullptr;
    int hostChannelCount = 0;
    VstTimeInfo timeInfo; ///< [audio thread]

    /// The bank that `GetChunkSize` measured, until `GetChunk` has been called.
    std::vector<std::uint8_t> announcedBank;
};

} // namespace kelvanor
