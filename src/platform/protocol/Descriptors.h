#pragma once

// The forms that a library fills in to say what it offers. All belong to the host, which keeps them until the
// registration ends and copies what it is handed. A `New...` operation may answer null. [control thread]

#include "platform/protocol/Unknown.h"

namespace kelvanor {

enum class AAX_Property : std::int32_t {
    kManufacturer = 11,
    kProduct = 12,
    kRealTimeType = 13,
    kOfflineType = 14,
    kInputStem = 51,
    kOutputStem = 52,
    kCanBypass = 60,
    kHasSideChain = 116,
    kUsesHostEditor = 151,
    kMeterType = 200,
    kMeterOrientation = 201,
};

enum class AAX_Category : std::int32_t { kEQ = 1 };
enum class AAX_Procedure : std::int32_t { kCreateParameters = 0, kCreateGUI = 1 };
enum class AAX_Resource : std::int32_t { kPageTable = 1 };
enum class AAX_Node : std::int32_t { kMIDIInput = 0, kTransport = 3 };

/// A context is one instance's record of pointers, which the host fills as the component declared them.
using AAX_Field = std::int32_t;

/// Renders one buffer for each context of a range. [audio thread]
using AAX_ProcessProc = void (*)(const void* const* first, const void* const* end) noexcept;

class AAX_IPropertyMap {
public:
    virtual void AddProperty(AAX_Property property, std::uint32_t value) noexcept = 0;

protected:
    ~AAX_IPropertyMap() = default;
};

/// One channel layout of an effect. Each field's comment says what it points to.
class AAX_IComponentDescriptor {
public:
    virtual void Clear() noexcept = 0;
    virtual AAX_IPropertyMap* NewPropertyMap() noexcept = 0;

    virtual void AddAudioIn(AAX_Field field) noexcept = 0;           ///< `const float*` for each channel
    virtual void AddAudioOut(AAX_Field field) noexcept = 0;          ///< `float*` for each channel
    virtual void AddAudioBufferLength(AAX_Field field) noexcept = 0; ///< `std::int32_t`, in frames
    virtual void AddSampleRate(AAX_Field field) noexcept = 0;        ///< `float`, in Hz
    virtual void AddClock(AAX_Field field) noexcept = 0;             ///< `std::int64_t`
    virtual void AddSideChainIn(AAX_Field field) noexcept = 0;       ///< `std::int32_t`, an input's index

    /// A block that the effect fills in `ResetFieldData`.
    virtual void AddPrivateData(AAX_Field field, std::uint32_t size, std::uint32_t options) noexcept = 0;

    /// An `AAX_IMIDINode`.
    virtual void AddMIDINode(AAX_Field field, AAX_Node type, const char* name,
                             std::uint32_t channelMask) noexcept = 0;

    /// A `float` for each meter.
    virtual void AddMeters(AAX_Field field, const AAX_Code* meters, std::uint32_t count) noexcept = 0;

    virtual void AddProcessProc_Native(AAX_ProcessProc procedure, AAX_IPropertyMap& properties) noexcept = 0;

protected:
    ~AAX_IComponentDescriptor() = default;
};

class AAX_IEffectDescriptor {
public:
    virtual AAX_IComponentDescriptor* NewComponentDescriptor() noexcept = 0;
    virtual AAX_IPropertyMap* NewPropertyMap() noexcept = 0;

    virtual void AddName(const char* name) noexcept = 0;
    virtual void AddCategory(AAX_Category category) noexcept = 0;
    virtual void SetProperties(AAX_IPropertyMap& properties) noexcept = 0;
    virtual void AddComponent(AAX_IComponentDescriptor& component) noexcept = 0;
    virtual void AddProcPtr(AAX_Factory factory, AAX_Procedure procedure) noexcept = 0;

    /// Names a file of the package, which lies beside the library.
    virtual void AddResourceInfo(AAX_Resource type, const char* name) noexcept = 0;

    virtual void AddMeterDescription(AAX_Code id, const char* name,
                                     AAX_IPropertyMap& properties) noexcept = 0;

protected:
    ~AAX_IEffectDescriptor() = default;
};

class AAX_ICollection {
public:
    virtual AAX_IEffectDescriptor* NewDescriptor() noexcept = 0;

    virtual void AddEffect(const char* id, AAX_IEffectDescriptor& effect) noexcept = 0;
    virtual void SetManufacturerName(const char* name) noexcept = 0;
    virtual void AddPackageName(const char* name) noexcept = 0;
    virtual void SetPackageVersion(std::uint32_t version) noexcept = 0;

protected:
    ~AAX_ICollection() = default;
};

} // namespace kelvanor
