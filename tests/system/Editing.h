#pragma once

// Shared by the tests that open the built library's editor.

#include "host/EditorWindow.h"

#include <map>

namespace kelvanor::test {

inline constexpr os::Size kTallPage{760, 630};
inline constexpr os::Size kGraphPage{760, 472};
inline constexpr os::Size kKnobsPage{760, 329};

/// Where the tall page's layout puts the `nth` element of this name and tag.
os::Rect areaOf(std::string_view element, std::string_view tag, int nth = 0);

inline os::Point centreOf(std::string_view element, std::string_view tag, int nth = 0)
{
    return areaOf(element, tag, nth).centre();
}

/// All three pages have their tabs in the same place.
inline os::Point tabOfPage(int page)
{
    return centreOf("nPageSelect", "kGUIPageChange", page);
}

/// What the host has heard of each parameter, in order. A run of values counts as one.
using Gestures = std::map<std::string, std::string>;
inline const std::string kWholeGesture = "touch value release";

Gestures takeGestures(host::Instance& instance);

/// The least that a host can offer: a window that it neither resizes nor takes clicks in.
class PlainContainer final : public AAX_IViewContainer {
public:
    explicit PlainContainer(AAX_ViewType kind = AAX_ViewType::kNativeWindow) : type(kind)
    {
        window.resize(kTallPage);
    }

    /// Empty while no editor is open in it.
    os::Size editorSize() const { return window.picture().size; }

    host::system::Window window{"Container"};

private:
    static constexpr AAX_Result kDeclined = AAX_Result::kNotImplemented;

    AAX_ViewType GetType() noexcept override { return type; }
    void* GetPtr() noexcept override { return window.handle(); }
    AAX_Result GetModifiers(std::uint32_t&) noexcept override { return kDeclined; }
    AAX_Result SetViewSize(const AAX_Point&) noexcept override { return kDeclined; }
    AAX_Result HandleParameterMouseDown(const char*, std::uint32_t) noexcept override { return kDeclined; }
    AAX_Result HandleParameterMouseUp(const char*, std::uint32_t) noexcept override { return kDeclined; }

    AAX_ViewType type;
};

/// A new GUI object of `instance`, with the editor open in `container`.
ACFReference<AAX_IEffectGUI> openEditor(host::Instance& instance, PlainContainer& container);

} // namespace kelvanor::test
