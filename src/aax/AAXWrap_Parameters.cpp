#include "aax/AAXWrap_Parameters.h"

#include "aax/AAXWrap_AlgorithmContext.h"
#include "aax/AAXWrap_DisplayDelegate.h"
#include "editor/controls/ProductEditor.h"

#include <cstring>

namespace kelvanor {

using enum AAX_Result;

namespace {

constexpr int kContinuousSteps = 1000;
constexpr int kSwitchSteps = 2;

/// Projects and page tables know a parameter by this: a character for its index, then whether it has steps.
std::string makeIdentifier(int index, bool hasSteps)
{
    return std::string(1, static_cast<char>(' ' + index)).append(hasSteps ? "dd " : "dl ");
}

} // namespace

IACFUnknown* AAXWrap_Parameters::Create() noexcept
{
    return makeForHost<AAXWrap_Parameters>();
}

AAXWrap_Parameters::AAXWrap_Parameters()
    : plug(std::make_unique<Plug>(AAXWrap_HostCallback, makeProductEditor)),
      plugHandlesBypass(plug->canDo("bypass") == 1)
{
    plug->getAeffect()->user = this;
}

AAXWrap_Parameters::~AAXWrap_Parameters()
{
    plug->close();
}

void* AAXWrap_Parameters::QueryInterface(AAX_Code id) noexcept
{
    if (id != kInterface)
        return AAX_CEffectParameters::QueryInterface(id);
    AddReference();
    return this;
}

AAX_Result AAXWrap_Parameters::EffectInit()
{
    AEffect& effect = *plug->getAeffect();
    hostChannelCount = channelsOf(Controller()->GetStemFormat());
    if (plug->acceptsHostChannelCount())
        effect.numInputs = effect.numOutputs = hostChannelCount;
    plug->setSampleRate(Controller()->GetSampleRate());
    plug->resume();

    for (int index = 0; index < effect.numParams; ++index)
        addPlugParameter(index);
    addMasterBypass();

    // The timer may have found the default bank's latency while there was no host to tell, and it does not
    // say the same thing twice.
    if (effect.initialDelay != 0)
        reportLatency();
    return kSuccess;
}

void AAXWrap_Parameters::addPlugParameter(int index)
{
    const int stepCount = plug->getParameterStepCount(index);
    const bool hasSteps = stepCount != 0;
    AAX_IParameter& parameter = parameterManager.Add(std::make_unique<AAX_CParameter<float>>(
        makeIdentifier(index, hasSteps), plug->getParameterName(index), plug->getParameter(index),
        AAX_CLinearTaperDelegate<float, 0>(0, 1), AAXWrap_DisplayDelegate<float>(*plug, index),
        /*automatable=*/true));

    // The plug-in object counts a switch as one step.
    parameter.SetNumberOfSteps(hasSteps ? std::max(stepCount, kSwitchSteps) : kContinuousSteps);
    if (hasSteps)
        parameter.SetType(AAX_ParameterType::kDiscrete);
}

void AAXWrap_Parameters::addMasterBypass()
{
    AAX_CString id;
    GetMasterBypassParameter(id);
    AAX_IParameter& parameter = parameterManager.Add(std::make_unique<AAX_CParameter<bool>>(
        id.text, "Master Bypass", false, AAX_CBinaryTaperDelegate<bool>(),
        AAX_CBinaryDisplayDelegate<bool>("on", "bypass"), /*automatable=*/true));
    parameter.SetNumberOfSteps(kSwitchSteps);
    parameter.SetType(AAX_ParameterType::kDiscrete);
    masterBypassParameter = &parameter;
}

AAX_Result AAXWrap_Parameters::GetParameterValueInfo(const char* id, AAX_ValueInfo selector,
                                                     std::int32_t& value) noexcept
{
    const int index = parameterManager.IndexOf(id);
    if (selector != AAX_ValueInfo::kSwitchedOn || !plug->isSwitchParameter(index))
        return AAX_CEffectParameters::GetParameterValueInfo(id, selector, value);
    value = parameterManager.At(index)->GetValueAsBool();
    return kSuccess;
}

AAX_Result AAXWrap_Parameters::UpdateParameterNormalizedValue(const char* id, double value,
                                                              AAX_UpdateSource source) noexcept
{
    if (const AAX_Result result = AAX_CEffectParameters::UpdateParameterNormalizedValue(id, value, source);
        result != kSuccess)
        return result;

    return withoutThrowing([&] {
        const int index = parameterManager.IndexOf(id);
        const AAX_IParameter* parameter = parameterManager.At(index);
        if (parameter != masterBypassParameter)
            takeFromHost(index, static_cast<float>(parameter->GetNormalizedValue()), source);
        else if (plugHandlesBypass && plug->setBypass(parameter->GetValueAsBool()))
            followPlugsBypass();
        return kSuccess;
    });
}

AAX_Result AAXWrap_Parameters::ResetFieldData(AAX_Field field, void* data, std::uint32_t size) noexcept
{
    if (field != kFieldAdapter)
        return AAX_CEffectParameters::ResetFieldData(field, data, size);
    const void* address = this;
    if (!data || size < sizeof address)
        return kNoRoom;
    std::memcpy(data, &address, sizeof address);
    return kSuccess;
}

std::intptr_t AAXWrap_Parameters::AAXWrap_HostCallback(AEffect* effect, std::int32_t opcode,
                                                       std::int32_t index, std::intptr_t, void*, float option)
{
    auto* adapter = static_cast<AAXWrap_Parameters*>(effect->user);
    if (!adapter) // The plug-in object is still being constructed.
        return 0;

    switch (opcode) {
    case audioMasterGetTime:
        return reinterpret_cast<std::intptr_t>(&adapter->timeInfo);
    case audioMasterIOChanged:
        adapter->reportLatency();
        break;
    case audioMasterAutomate:
        adapter->sendToHost(index, option);
        break;
    case audioMasterBeginEdit:
        adapter->TouchParameter(adapter->identifierOf(index));
        break;
    case audioMasterEndEdit:
        adapter->ReleaseParameter(adapter->identifierOf(index));
        // A snapshot recalled while the host is told only its letter ends here.
        adapter->followBypassInMaster();
        break;
    default:
        break;
    }
    return 0;
}

void AAXWrap_Parameters::sendToHost(int index, float value)
{
    if (plug->isParameter(index) && Controller())
        awaitedEchoes[index].expect(value);
    SetParameterNormalizedValue(identifierOf(index), value);
    followBypassInMaster();
}

void AAXWrap_Parameters::takeFromHost(int index, float value, AAX_UpdateSource source)
{
    if (source == AAX_UpdateSource::kEffect && awaitedEchoes[index].receive(value))
        return;

    // Echoes that follow this value will replace it in the host, and so must here too.
    awaitedEchoes[index].clear();
    plug->setParameter(index, value); // A program or a snapshot may come with it.
    followBypassInMaster();
}

/// The master bypass has set the plug-in object's own "Bypass", of which the host keeps a copy too. It is no
/// edit of the user's, so it goes into that copy without an automation pass.
void AAXWrap_Parameters::followPlugsBypass()
{
    const AAX_IParameter* bypass = parameterManager.At(kBypass);
    if (!bypass)
        return;
    awaitedEchoes[kBypass].clear();
    AAX_CEffectParameters::UpdateParameterNormalizedValue(
        bypass->Identifier().c_str(), plug->getParameter(kBypass), AAX_UpdateSource::kEffect);
}

/// The plug-in object's "Bypass" may have changed otherwise, as a program, a snapshot or its own switch
/// changes it: the master bypass, which works through it, shows the same, again without an automation pass.
void AAXWrap_Parameters::followBypassInMaster()
{
    if (!plugHandlesBypass || !masterBypassParameter)
        return;
    const bool bypassed = plug->getParameterRealValue(kBypass) != 0;
    if (bypassed != masterBypassParameter->GetValueAsBool())
        AAX_CEffectParameters::UpdateParameterNormalizedValue(
            masterBypassParameter->Identifier().c_str(), bypassed ? 1.0 : 0.0, AAX_UpdateSource::kEffect);
}

void AAXWrap_Parameters::reportLatency()
{
    if (Controller())
        Controller()->SetSignalLatency(plug->getAeffect()->initialDelay);
}

/// Empty for an editor's tag, which then finds no parameter and changes nothing.
const char* AAXWrap_Parameters::identifierOf(int index) const
{
    const AAX_IParameter* parameter = parameterManager.At(index);
    return parameter ? parameter->Identifier().c_str() : "";
}

} // namespace kelvanor
