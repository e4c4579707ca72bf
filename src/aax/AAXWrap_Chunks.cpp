#include "aax/AAXWrap_Parameters.h"

#include <algorithm>
#include <utility>

namespace kelvanor {

using enum AAX_Result;

namespace {

constexpr std::int32_t kPlugChunkIndex = 1;
constexpr std::string_view kPlugChunkName = "Plugin Chunk";
constexpr bool kWholeBank = false; // Not `isPreset`.

} // namespace

AAX_Result AAXWrap_Parameters::GetChunkIDFromIndex(std::int32_t index, AAX_Code& id) noexcept
{
    if (index != kPlugChunkIndex)
        return AAX_CEffectParameters::GetChunkIDFromIndex(index, id);
    id = plugChunkID();
    return kSuccess;
}

AAX_Result AAXWrap_Parameters::GetChunkSize(AAX_Code id, std::uint32_t& size) noexcept
{
    if (id != plugChunkID())
        return AAX_CEffectParameters::GetChunkSize(id, size);
    size = 0;
    return withoutThrowing([&] {
        const auto bank = plug->getChunk(kWholeBank);
        announcedBank.assign(bank.begin(), bank.end());
        size = static_cast<std::uint32_t>(bank.size());
        return kSuccess;
    });
}

AAX_Result AAXWrap_Parameters::GetChunk(AAX_Code id, AAX_Chunk& chunk) noexcept
{
    if (id != plugChunkID())
        return AAX_CEffectParameters::GetChunk(id, chunk);
    return withoutThrowing([&] {
        // Automation may have made the bank longer since it was measured. The host then gets it as it was a
        // moment ago, which is better than a project without it.
        const auto announced = std::exchange(announcedBank, {});
        const AAX_Result result = FillChunk(chunk, kPlugChunkName, plug->getChunk(kWholeBank));
        return result == kNoRoom && !announced.empty() ? FillChunk(chunk, kPlugChunkName, announced) : result;
    });
}

AAX_Result AAXWrap_Parameters::SetChunk(AAX_Code id, const AAX_Chunk& chunk) noexcept
{
    if (id != plugChunkID()) {
        const AAX_Result result = AAX_CEffectParameters::SetChunk(id, chunk);
        // Like a bank, the controls are a state of their own, which no step from before may write into.
        if (result == kSuccess)
            plug->clearUndoHistory();
        return result;
    }
    return withoutThrowing(
        [&] { return plug->setChunk(BytesOf(chunk), kWholeBank) ? kSuccess : kNotServed; });
}

ControlsState AAXWrap_Parameters::GetControlsState() const
{
    // The host's copies will not do: with "Just AB" it hears nothing of a recalled snapshot's values.
    ControlsState controls;
    for (int index = 0; index < kNumParams; ++index)
        controls.push_back({identifierOf(index), plug->getParameter(index)});

    // The snapshot is selected first. Otherwise the values before it would land in whichever snapshot was
    // current, and selecting would then replace them.
    std::rotate(controls.begin(), controls.begin() + kABBank, controls.begin() + kABBank + 1);
    return controls;
}

} // namespace kelvanor
