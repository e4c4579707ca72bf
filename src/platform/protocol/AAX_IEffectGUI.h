#pragma once

#include "platform/protocol/Controller.h"
#include "platform/protocol/Strings.h"

namespace kelvanor {

enum class AAX_ViewType : std::int32_t { kNone = 0, kNativeWindow = 3 };

/// Bits of the word that goes with a click.
enum AAX_Modifier : std::uint32_t {
    kModifierShift = 0x1,
    kModifierControl = 0x2,
    kModifierAlt = 0x4,
    kModifierSecondaryButton = 0x10,
};

/// The host's place for an editor. It lives until the editor is given another, or none. [control thread]
class AAX_IViewContainer {
public:
    virtual AAX_ViewType GetType() noexcept = 0;
    virtual void* GetPtr() noexcept = 0;
    virtual AAX_Result GetModifiers(std::uint32_t& modifiers) noexcept = 0;
    virtual AAX_Result SetViewSize(const AAX_Point& size) noexcept = 0;

    /// Success means that the host has taken the click, to show an automation menu for instance.
    virtual AAX_Result HandleParameterMouseDown(const char* id, std::uint32_t modifiers) noexcept = 0;
    virtual AAX_Result HandleParameterMouseUp(const char* id, std::uint32_t modifiers) noexcept = 0;

protected:
    ~AAX_IViewContainer() = default;
};

/// An instance's editor, as its host sees it. [control thread]
class AAX_IEffectGUI : public IACFUnknown {
public:
    static constexpr AAX_Code kInterface = aaxCode("view");

    virtual AAX_Result Initialize(AAX_IController* controller) noexcept = 0;
    virtual AAX_Result Uninitialize() noexcept = 0;
    virtual AAX_Result Notify(AAX_Code event, const void* data, std::uint32_t size) noexcept = 0;

    /// Opens the editor in `container`; null closes it.
    virtual AAX_Result SetViewContainer(AAX_IViewContainer* container) noexcept = 0;

    virtual AAX_Result GetViewSize(AAX_Point& size) noexcept = 0;
    virtual AAX_Result Draw(const AAX_Rect* area) noexcept = 0;
    virtual AAX_Result TimerWakeup() noexcept = 0;
    virtual AAX_Result ParameterUpdated(const char* id) noexcept = 0;
    virtual AAX_Result GetCustomLabel(std::int32_t selector, AAX_IString& label) noexcept = 0;

    /// Outlines a parameter's controls. The colours 0 to 3 are red, blue, green and yellow.
    virtual AAX_Result SetControlHighlightInfo(const char* id, bool highlighted,
                                               std::int32_t colour) noexcept = 0;

protected:
    ~AAX_IEffectGUI() = default;
};

} // namespace kelvanor
