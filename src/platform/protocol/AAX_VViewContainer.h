#pragma once

#include "platform/protocol/AAX_IEffectGUI.h"

#include <optional>

namespace kelvanor {

/// The host's view container, in the terms of an editor. [control thread]
class AAX_VViewContainer {
public:
    explicit AAX_VViewContainer(AAX_IViewContainer& hostContainer) : container(&hostContainer) {}

    /// Null when the container is of another kind.
    void* nativeWindow() const
    {
        return container->GetType() == AAX_ViewType::kNativeWindow ? container->GetPtr() : nullptr;
    }

    /// Nothing when the host cannot tell.
    std::optional<std::uint32_t> modifiers() const
    {
        std::uint32_t held = 0;
        if (container->GetModifiers(held) != AAX_Result::kSuccess)
            return std::nullopt;
        return held;
    }

    /// Whether the host takes either half of a click on a parameter's control.
    bool offerClick(const char* id, std::uint32_t held) const
    {
        return container->HandleParameterMouseDown(id, held) == AAX_Result::kSuccess ||
               container->HandleParameterMouseUp(id, held) == AAX_Result::kSuccess;
    }

    void resize(const AAX_Point& size) const { container->SetViewSize(size); }

private:
    AAX_IViewContainer* container;
};

} // namespace kelvanor
