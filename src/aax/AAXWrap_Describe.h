#pragma once

#include "platform/protocol/Descriptors.h"

namespace kelvanor {

struct AAXWrap_PlugInInfo {
    bool noAudioInput = false;
    bool sideChain = false;
    bool midiIn = false;
    AAX_Code product = 0;
    const char* name = "";
    int stemLayout = 0; ///< 1 for a mono component, 2 for a stereo one.
    bool withGUI = false;
    bool alsoMono = false; ///< A mono component comes before the stereo one.
    AAX_Category category{};
};

/// Hosts find the plug-in of a saved project by these identifiers, so they may never change.
constexpr AAXWrap_PlugInInfo AAXWrap_GetPlugInInfo()
{
    return {.product = aaxCode("KELV"),
            .name = "Kelvanor",
            .stemLayout = 2,
            .withGUI = true,
            .alsoMono = true,
            .category = AAX_Category::kEQ};
}

/// Fails when the host gives no descriptor or property map. What has been added by then stays.
AAX_Result AAXWrap_DescribeEffect(AAX_IEffectDescriptor& effect, const AAXWrap_PlugInInfo& info);

/// If the host gives no property map, the component is left without a render procedure.
void AAXWrap_DescribeAlgorithm(AAX_Stem stem, AAX_IComponentDescriptor& component,
                               const AAXWrap_PlugInInfo& info);

} // namespace kelvanor
