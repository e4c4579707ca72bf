/*
 * Serves the host's calls on an effect's parameters: it looks them up by identifier, reads or
 * changes them, and saves and restores the controls as a chunk. A change made by the effect goes
 * to the host's automation as a request, and the stored value moves when the host sends an update
 * back; without automation it is applied at once. Each update raises the change count and marks
 * the parameter for the next dispatch of packets. Initialize comes first, since it supplies the
 * controller and has the effect add its parameters.
 */
#include "platform/protocol/AAX_CEffectParameters.h"

#include <algorithm>
#include <cmath>

namespace kelvanor {

using enum AAX_Result;

namespace {

constexpr const char* kMasterBypassID = "MasterBypassID";
constexpr std::string_view kControlsChunkName = "Complete Controls State";

// 1.2 becomes 1 and -0.5 becomes 0, but NaN and the infinities give nothing. The check comes first
// because clamp must not be given NaN.
std::optional<double> limited(double normalized)
{
    return std::isfinite(normalized) ? std::optional(std::clamp(normalized, 0.0, 1.0)) : std::nullopt;
}

} // namespace

AAX_Result AAX_CEffectParameters::Initialize(AAX_IController* hostController) noexcept
{
    if (!hostController)
        return kNullController;
    // Uninitialize keeps the parameters, so an object that has added some cannot be initialised
    // again, even after that call.
    if (parameterManager.Count() != 0)
        return kStillInUse;
    controller = hostController;
    automation = controller->GetAutomation();
    return withoutThrowing([this] { return EffectInit(); });
}

// From here on new values are applied directly, as there is no automation to ask, and
// DispatchPackets is refused.
AAX_Result AAX_CEffectParameters::Uninitialize() noexcept
{
    controller = nullptr;
    automation = nullptr;
    return kSuccess;
}

void AAX_CEffectParameters::GetMasterBypassParameter(AAX_IString& id) noexcept
{
    id.Set(kMasterBypassID);
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(std::int32_t index, AAX_IString& id) noexcept
{
    const AAX_IParameter* parameter = parameterManager.At(index);
    id.Set(parameter ? parameter->Identifier().c_str() : "");
    return parameter ? kSuccess : kNoSuchIndex;
}

AAX_Result AAX_CEffectParameters::GetParameterInfo(const char* id, AAX_IString& name,
                                                   AAX_ParameterInfo& info) noexcept
{
    return withParameter(id, [&](const AAX_IParameter& parameter) {
        name.Set(parameter.Name().c_str());
        info = parameter.Info();
        return kSuccess;
    });
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(const char* id, double& value) noexcept
{
    return withParameter(id, [&](const AAX_IParameter& parameter) {
        value = parameter.GetNormalizedValue();
        return kSuccess;
    });
}

AAX_Result AAX_CEffectParameters::GetParameterValueInfo(const char*, AAX_ValueInfo,
                                                        std::int32_t& value) noexcept
{
    value = 0;
    return kNotImplemented;
}

// Formats the value that is passed in, not the current one, which stays as it is.
AAX_Result AAX_CEffectParameters::GetParameterText(const char* id, double value, AAX_IString& text) noexcept
{
    return withParameter(id, [&](const AAX_IParameter& parameter) {
        const auto normalized = limited(value);
        return normalized && parameter.GetText(*normalized, text) ? kSuccess : kInvalidValue;
    });
}

AAX_Result AAX_CEffectParameters::ReadParameterText(const char* id, const char* text, double& value) noexcept
{
    return withParameter(id, [&](const AAX_IParameter& parameter) {
        const auto read = parameter.ReadText(text ? text : "");
        // Text that cannot be read leaves the caller's number as it was.
        value = read.value_or(value);
        return read ? kSuccess : kInvalidValue;
    });
}

// Wraps the request in a touch and a release of its own unless a gesture is open. A single click
// gives Touch, RequestValue, Release; within a drag that began with TouchParameter it is
// RequestValue alone.
AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(const char* id, double value) noexcept
{
    return withParameter(id, [&](const AAX_IParameter& parameter) {
        const auto normalized = limited(value);
        if (!normalized)
            return kInvalidValue;
        if (!automation)
            return UpdateParameterNormalizedValue(id, *normalized, AAX_UpdateSource::kEffect);

        // A release in the middle of a drag would end the host's automation pass.
        const bool standsAlone = openGestures[&parameter] == 0;
        if (standsAlone)
            TouchParameter(id);
        automation->RequestValue(id, *normalized);
        return standsAlone ? ReleaseParameter(id) : kSuccess;
    });
}

// Touches nest: after two of them, one release leaves the count at 1, and new values still belong
// to the open gesture.
AAX_Result AAX_CEffectParameters::TouchParameter(const char* id) noexcept
{
    return withParameter(id, [&](const AAX_IParameter& parameter) {
        ++openGestures[&parameter];
        if (automation)
            automation->Touch(id);
        return kSuccess;
    });
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(const char* id) noexcept
{
    return withParameter(id, [&](const AAX_IParameter& parameter) {
        int& open = openGestures[&parameter];
        // Without the floor a surplus release would leave -1, which SetParameterNormalizedValue
        // would take for an open gesture, and it would then send no touch.
        open = std::max(open - 1, 0);
        if (automation)
            automation->Release(id);
        return kSuccess;
    });
}

// Stores the value without going through automation, so an update from the host does not turn into
// a new request. The count rises even if the value is the same as before.
AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(const char* id, double value,
                                                                 AAX_UpdateSource) noexcept
{
    return withParameter(id, [&](AAX_IParameter& parameter) {
        const auto normalized = limited(value);
        if (!normalized)
            return kInvalidValue;
        parameter.UpdateNormalizedValue(*normalized);
        ++changeCount;
        return packetDispatcher.SetDirty(parameter.Identifier());
    });
}

AAX_Result AAX_CEffectParameters::DispatchPackets() noexcept
{
    if (!controller)
        return kNullController;
    packetDispatcher.Dispatch(*controller);
    return kSuccess;
}

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_Field, void* data, std::uint32_t size) noexcept
{
    if (data)
        std::fill_n(static_cast<std::uint8_t*>(data), size, std::uint8_t{0});
    return kSuccess;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(std::int32_t index, AAX_Code& id) noexcept
{
    id = index == 0 ? kControlsChunk : 0;
    return index == 0 ? kSuccess : kNoSuchIndex;
}

// Encodes the whole state just to measure it. GetChunk encodes afresh, so a state that has grown
// in between can fail there with kNoRoom.
AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_Code id, std::uint32_t& size) noexcept
{
    size = 0;
    if (id != kControlsChunk)
        return kNoSuchChunk;
    return withoutThrowing([&] {
        size = static_cast<std::uint32_t>(encodeControls(GetControlsState()).size());
        return kSuccess;
    });
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_Code id, AAX_Chunk& chunk) noexcept
{
    if (id != kControlsChunk)
        return kNoSuchChunk;
    return withoutThrowing(
        [&] { return FillChunk(chunk, kControlsChunkName, encodeControls(GetControlsState())); });
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_Code id, const AAX_Chunk& chunk) noexcept
{
    if (id != kControlsChunk)
        return kNoSuchChunk;
    return withoutThrowing([&] {
        // The whole chunk is decoded before the first control is restored, so one that cannot be
        // decoded changes nothing.
        const auto controls = decodeControls(BytesOf(chunk));
        if (!controls)
            return kNotServed;
        for (const ControlValue& control : *controls)
            restoreControl(control);
        return kSuccess;
    });
}

ControlsState AAX_CEffectParameters::GetControlsState() const
{
    ControlsState controls;
    for (int index = 0; index < parameterManager.Count(); ++index) {
        const AAX_IParameter& parameter = *parameterManager.At(index);
        // The master bypass is not saved with the controls, so loading such a chunk leaves it as
        // it is.
        if (parameter.Identifier() != kMasterBypassID)
            controls.push_back({parameter.Identifier(), parameter.GetTypedValue()});
    }
    return controls;
}

AAX_Result AAX_CEffectParameters::FillChunk(AAX_Chunk& chunk, std::string_view name,
                                            std::span<const std::uint8_t> bytes)
{
    // On entry the chunk's size is the room in its buffer; on success it becomes the number of
    // bytes used.
    if (bytes.size() > BytesOf(chunk).size())
        return kNoRoom;
    std::ranges::copy(bytes, chunk.data);
    chunk.size = static_cast<std::uint32_t>(bytes.size());
    // The number of characters copied is also the place of the NUL: 23 characters put it at index
    // 23. A name too long for the field is cut.
    chunk.name[name.copy(chunk.name, sizeof chunk.name - 1)] = '\0';
    return kSuccess;
}

std::span<const std::uint8_t> AAX_CEffectParameters::BytesOf(const AAX_Chunk& chunk)
{
    // Without a buffer the size is ignored, so that the span never pairs null with a length.
    return {chunk.data, chunk.data ? chunk.size : 0};
}

void AAX_CEffectParameters::restoreControl(const ControlValue& control)
{
    // A chunk from another version may name a parameter that this one lacks.
    const char* id = control.id.c_str();
    const AAX_IParameter* parameter = parameterManager.Find(id);
    // A saved value of another type than the parameter's gives nothing as well, and the control
    // keeps its present value.
    const auto normalized = parameter ? parameter->Normalize(control.value) : std::nullopt;
    if (!normalized)
        return;

    // Applied now, not at the host's echo: if one control moves others, the values that it sends to the
    // host must queue before the saved ones, or they would have the last word.
    UpdateParameterNormalizedValue(id, *normalized, AAX_UpdateSource::kChunk);
    SetParameterNormalizedValue(id, *normalized);
}

} // namespace kelvanor
