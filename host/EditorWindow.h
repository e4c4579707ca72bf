#pragma once

#include "host/Instance.h"
#include "host/System.h"
#include "platform/protocol/AAX_IEffectGUI.h"

namespace kelvanor::host {

/// An instance's editor, open in a window that follows its size. While the message loop runs, a timer wakes
/// it, also inside its menus and dialogs. [control thread]
class EditorWindow final : public AAX_IViewContainer {
public:
    /// A click on a parameter's control, which the editor offered to the host first.
    struct Click {
        std::string id;
        std::uint32_t modifiers = 0;

        bool operator==(const Click&) const = default;
    };

    /// How the host behaves towards such clicks. By default it leaves them all to the editor.
    struct ClickPolicy {
        std::optional<std::uint32_t> modifiers = 0; ///< Nothing: the host cannot tell.
        bool takesMouseDown = false;
        bool takesMouseUp = false;
    };

    explicit EditorWindow(Instance& edited);
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    AAX_IEffectGUI& gui() const { return *object; }
    const system::Window& window() const { return frame; }

    /// As the editor last asked for it.
    os::Size size() const { return viewSize; }

    ClickPolicy clickPolicy;
    std::optional<Click> lastClick;

private:
    AAX_ViewType GetType() noexcept override { return AAX_ViewType::kNativeWindow; }
    void* GetPtr() noexcept override { return frame.handle(); }
    AAX_Result GetModifiers(std::uint32_t& modifiers) noexcept override;
    AAX_Result SetViewSize(const AAX_Point& newSize) noexcept override;
    AAX_Result HandleParameterMouseDown(const char* id, std::uint32_t modifiers) noexcept override;
    AAX_Result HandleParameterMouseUp(const char* id, std::uint32_t modifiers) noexcept override;

    static void wakeAll();

    Instance& instance;
    system::Window frame;
    os::Size viewSize;
    ACFReference<AAX_IEffectGUI> object;
};

} // namespace kelvanor::host
