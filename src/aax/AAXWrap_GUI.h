#pragma once

#include "aax/AAXWrap_Parameters.h"
#include "editor/framework/iVSTFrameCallbackInterface.h"
#include "platform/protocol/AAX_VViewContainer.h"

namespace kelvanor {

class CFrame;
class VGEditor;

/// Puts the plug-in object's editor into the host's window. Hosts make and release many of these in an
/// instance's life; the editor outlives them all, and only its window comes and goes. [control thread]
class AAXWrap_GUI final : public CACFUnknown<AAX_IEffectGUI>, private iVSTFrameCallbackInterface {
public:
    static IACFUnknown* Create() noexcept;

    ~AAXWrap_GUI() override;

    AAX_Result Initialize(AAX_IController* controller) noexcept override;
    AAX_Result Uninitialize() noexcept override;
    AAX_Result SetViewContainer(AAX_IViewContainer* container) noexcept override;
    AAX_Result GetViewSize(AAX_Point& size) noexcept override;
    AAX_Result Draw(const AAX_Rect* area) noexcept override;
    AAX_Result TimerWakeup() noexcept override;
    AAX_Result SetControlHighlightInfo(const char* id, bool highlighted,
                                       std::int32_t colour) noexcept override;

    // The plug-in object keeps its editor up to date itself, and has no labels of its own for the host.
    AAX_Result Notify(AAX_Code, const void*, std::uint32_t) noexcept override { return AAX_Result::kSuccess; }
    AAX_Result ParameterUpdated(const char*) noexcept override { return AAX_Result::kSuccess; }
    AAX_Result GetCustomLabel(std::int32_t, AAX_IString&) noexcept override { return AAX_Result::kNotServed; }

private:
    std::intptr_t hostRequest(int request, std::intptr_t value) override;

    void AttachToViewContainer();
    void OpenEditorInWindow(void* window);
    void closeEditor();
    bool offerClick(int tag);

    /// Null unless the editor is open in this object's window. It is never kept, so it cannot go stale.
    CFrame* frame() const;

    ACFReference<AAXWrap_Parameters> parameters;
    VGEditor* editor = nullptr; ///< Kept alive by `parameters`, and forgotten with them.
    std::optional<AAX_VViewContainer> viewContainer;
};

} // namespace kelvanor
