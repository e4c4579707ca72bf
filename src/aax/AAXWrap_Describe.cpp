/*
 * Describes the plug-in to the host: its effect, a component for each channel layout, the meters
 * and the factories. `GetEffectDescriptions` takes a descriptor from the collection and has
 * `AAXWrap_DescribeEffect` fill it, which calls `AAXWrap_DescribeAlgorithm` once per layout. The
 * fields declared there must match the record that the render procedure receives, number for
 * number. The effect joins the collection only if its whole description succeeded.
 */
#include "aax/AAXWrap_Describe.h"

#include "aax/AAXWrap_AlgorithmContext.h"
#include "aax/AAXWrap_GUI.h"
#include "aax/AAXWrap_Parameters.h"
#include "aax/AAXWrap_ProcessProc.h"
#include "platform/protocol/Exports.h"

#include <algorithm>
#include <array>

namespace kelvanor {

using enum AAX_Result;

namespace {

constexpr AAX_Code kManufacturerID = aaxCode("TARN");
constexpr const char* kManufacturerName = "Tarnwick";
constexpr const char* kReverseDomain = "com.tarnwick.";
constexpr std::uint32_t kPackageVersion = 1;
constexpr const char* kPageTableFile = "PageTable.xml";

// Size of the private block that stands in for an input the plug-in does not have.
constexpr std::uint32_t kPlaceholderSize = 4;
constexpr std::uint32_t kNoOptions = 0;
constexpr std::uint32_t kFirstFourChannels = 0xF;
constexpr std::uint32_t kEveryChannel = 0xFFFF;

enum MeterType : std::uint32_t { kInputMeter, kOutputMeter, kFirstReductionMeter, kSecondReductionMeter };
constexpr std::uint32_t kUsualOrientation = 0;

struct MeterDeclaration {
    AAX_Code id;
    const char* name;
    MeterType type;
};

// Both the meter field of a component and the descriptions of the effect are made from this table,
// so the identifiers in the two agree. A meter added here reaches both.
constexpr std::array<MeterDeclaration, 6> kAAXWrapMeters{{
    {aaxCode("inml"), "LeftIn", kInputMeter},
    {aaxCode("inmr"), "RightIn", kInputMeter},
    {aaxCode("ouml"), "LeftOut", kOutputMeter},
    {aaxCode("oumr"), "RightOut", kOutputMeter},
    {aaxCode("grm1"), "GR1", kFirstReductionMeter},
    {aaxCode("grm2"), "GR2", kSecondReductionMeter},
}};

// Serves two readers: `GetLibraryClasses` hands out the whole table, while
// `AAXWrap_DescribeEffect` leaves out the GUI entry for a plug-in without one.
constexpr std::array<AAX_Class, 2> kClasses{{
    {AAX_Procedure::kCreateParameters, AAXWrap_Parameters::Create},
    {AAX_Procedure::kCreateGUI, AAXWrap_GUI::Create},
}};

// Declares a field for every number in the record, whatever `info` says. An optional input that is
// absent gets a private block instead, so its pointer keeps its place and the fields around it
// keep theirs.
void declareFields(AAX_IComponentDescriptor& component, const AAXWrap_PlugInInfo& info)
{
    component.AddAudioIn(kFieldInputs);
    component.AddAudioOut(kFieldOutputs);
    component.AddAudioBufferLength(kFieldFrames);
    component.AddSampleRate(kFieldSampleRate);
    component.AddClock(kFieldClock);
    if (info.midiIn)
        component.AddMIDINode(kFieldMidiIn, AAX_Node::kMIDIInput, "MIDI In", kFirstFourChannels);
    else
        component.AddPrivateData(kFieldMidiIn, kPlaceholderSize, kNoOptions);
    component.AddMIDINode(kFieldTransportNode, AAX_Node::kTransport, "Transport", kEveryChannel);
    // The block holds one pointer, which is why the record sees this field as a pointer to a
    // pointer.
    component.AddPrivateData(kFieldAdapter, sizeof(void*), kNoOptions);

    std::array<AAX_Code, kAAXWrapMeters.size()> meters{};
    std::ranges::transform(kAAXWrapMeters, meters.begin(), &MeterDeclaration::id);
    component.AddMeters(kFieldMeters, meters.data(), meters.size());

    if (info.sideChain)
        component.AddSideChainIn(kFieldSideChain);
    else
        component.AddPrivateData(kFieldSideChain, kPlaceholderSize, kNoOptions);
}

void declareProperties(AAX_Stem stem, AAX_IPropertyMap& properties, const AAXWrap_PlugInInfo& info)
{
    using enum AAX_Property;
    const bool mono = stem == AAX_Stem::kMono;
    properties.AddProperty(kManufacturer, kManufacturerID);
    properties.AddProperty(kProduct, info.product);
    // A plug-in without audio input still has the output stem of its component; only the input
    // becomes none.
    properties.AddProperty(kInputStem,
                           static_cast<std::uint32_t>(info.noAudioInput ? AAX_Stem::kNone : stem));
    properties.AddProperty(kOutputStem, static_cast<std::uint32_t>(stem));
    properties.AddProperty(kCanBypass, 1);
    if (!info.withGUI)
        properties.AddProperty(kUsesHostEditor, 1);
    if (info.sideChain)
        properties.AddProperty(kHasSideChain, 1);
    // The components of one effect share manufacturer and product, so mono and stereo need type
    // codes of their own to be told apart, in real time and offline alike.
    properties.AddProperty(kRealTimeType, mono ? aaxCode("RTMN") : aaxCode("RTST"));
    properties.AddProperty(kOfflineType, mono ? aaxCode("ASMN") : aaxCode("ASST"));
}

AAX_Result describeMeters(AAX_IEffectDescriptor& effect)
{
    for (const auto& [id, name, type] : kAAXWrapMeters) {
        AAX_IPropertyMap* properties = effect.NewPropertyMap();
        if (!properties)
            return kNotServed;
        properties->AddProperty(AAX_Property::kMeterType, type);
        properties->AddProperty(AAX_Property::kMeterOrientation, kUsualOrientation);
        effect.AddMeterDescription(id, name, *properties);
    }
    return kSuccess;
}

} // namespace

void AAXWrap_DescribeAlgorithm(AAX_Stem stem, AAX_IComponentDescriptor& component,
                               const AAXWrap_PlugInInfo& info)
{
    declareFields(component, info);
    // The procedure is added last, together with the properties that tell which stem it is for.
    if (AAX_IPropertyMap* properties = component.NewPropertyMap()) {
        declareProperties(stem, *properties, info);
        component.AddProcessProc_Native(AAXWrap_ProcessProc, *properties);
    }
}

AAX_Result AAXWrap_DescribeEffect(AAX_IEffectDescriptor& effect, const AAXWrap_PlugInInfo& info)
{
    AAX_IComponentDescriptor* component = effect.NewComponentDescriptor();
    if (!component)
        return kNotServed;
    effect.AddName(info.name);
    effect.AddCategory(info.category);
    // The effect gets an empty map, since the properties are set on each component instead.
    AAX_IPropertyMap* noProperties = effect.NewPropertyMap();
    if (!noProperties)
        return kNotServed;
    effect.SetProperties(*noProperties);

    const auto addComponent = [&](AAX_Stem stem) {
        // One descriptor serves both layouts. Without clearing it, the stereo pass would add its
        // fields to those of the mono pass.
        component->Clear();
        AAXWrap_DescribeAlgorithm(stem, *component, info);
        effect.AddComponent(*component);
    };
    // With a layout of 2 and `alsoMono` set, both lines apply and two components result, mono
    // first. A layout of 1 gives the mono one alone, whatever `alsoMono` says.
    if (info.stemLayout == 1 || info.alsoMono)
        addComponent(AAX_Stem::kMono);
    if (info.stemLayout == 2)
        addComponent(AAX_Stem::kStereo);

    for (const auto& [procedure, factory] : kClasses)
        if (procedure != AAX_Procedure::kCreateGUI || info.withGUI)
            effect.AddProcPtr(factory, procedure);
    effect.AddResourceInfo(AAX_Resource::kPageTable, kPageTableFile);
    return describeMeters(effect);
}

AAX_Result GetEffectDescriptions(AAX_ICollection& collection)
{
    constexpr AAXWrap_PlugInInfo kInfo = AAXWrap_GetPlugInInfo();
    // Made of prefix, name and suffix, so a change to any of the three gives the effect a new
    // identity in saved projects.
    const std::string effectID = std::string(kReverseDomain) + kInfo.name + ".aax";

    AAX_IEffectDescriptor* effect = collection.NewDescriptor();
    const AAX_Result result = effect ? AAXWrap_DescribeEffect(*effect, kInfo) : kNotServed;
    if (result == kSuccess)
        collection.AddEffect(effectID.c_str(), *effect);

    // The package is named even if the effect failed; the host learns of the failure from the
    // result.
    collection.SetManufacturerName(kManufacturerName);
    collection.AddPackageName(kInfo.name);
    collection.SetPackageVersion(kPackageVersion);
    return result;
}

std::span<const AAX_Class> GetLibraryClasses()
{
    // The span points into a constant of static storage, so it stays valid after the return.
    return kClasses;
}

} // namespace kelvanor
