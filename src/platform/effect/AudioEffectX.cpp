#include "platform/effect/AudioEffectX.h"

#include <algorithm>
#include <array>

namespace kelvanor {

bool AudioEffectX::beginEdit(int index)
{
    return callHost(audioMasterBeginEdit, index) != 0;
}

bool AudioEffectX::endEdit(int index)
{
    return callHost(audioMasterEndEdit, index) != 0;
}

bool AudioEffectX::ioChanged()
{
    return callHost(audioMasterIOChanged) != 0;
}

std::string AudioEffectX::getHostVendorString()
{
    std::array<char, kHostTextSize> text{};
    callHost(audioMasterGetVendorString, 0, 0, text.data());
    return {text.begin(), std::ranges::find(text, '\0')};
}

const VstTimeInfo* AudioEffectX::getTimeInfo()
{
    return reinterpret_cast<const VstTimeInfo*>(callHost(audioMasterGetTime));
}

} // namespace kelvanor
