/*
 * Opens a plug-in's editor in a host window and keeps it awake. The constructor initialises the
 * editor, hands it this object as its container, then sizes the frame to what the editor reports.
 * All open windows share one timer: the first window starts it and the last to go stops it.
 */
#include "host/EditorWindow.h"

#include "platform/os/Timer.h"

namespace kelvanor::host {

using enum AAX_Result;

namespace {

constexpr std::chrono::milliseconds kWakeUpPeriod{15};

std::vector<EditorWindow*> openWindows;
std::optional<os::Timer> wakeUpTimer;

} // namespace

EditorWindow::EditorWindow(Instance& edited)
    : instance(edited),
      frame(edited.library().effect().name),
      object(edited.library().create<AAX_IEffectGUI>(AAX_Procedure::kCreateGUI))
{
    require(object->Initialize(&instance), "prepare its editor");
    require(object->SetViewContainer(this), "open its editor");
    AAX_Point wanted;
    require(object->GetViewSize(wanted), "show an editor");
    SetViewSize(wanted);

    // The lambda holds `this`, so the destructor has to clear it. An instance has one such slot,
    // which a later window on the same instance would take over.
    instance.onPacket = [this](const char* id) { object->ParameterUpdated(id); };
    openWindows.push_back(this);
    if (!wakeUpTimer)
        wakeUpTimer.emplace(kWakeUpPeriod, wakeAll);
}

EditorWindow::~EditorWindow()
{
    // Leaves the list before the editor is uninitialised, so that no later tick can reach it.
    std::erase(openWindows, this);
    if (openWindows.empty())
        wakeUpTimer.reset();
    instance.onPacket = nullptr;
    object->Uninitialize();
}

void EditorWindow::wakeAll()
{
    // By index, since a window may open or close inside a call.
    for (std::size_t i = 0; i < openWindows.size(); ++i) { // NOLINT(modernize-loop-convert)
        // Packets go first, so that the editor has heard of changed parameters when its own timer
        // call comes.
        openWindows[i]->instance.effect().DispatchPackets();
        openWindows[i]->object->TimerWakeup();
    }
}

AAX_Result EditorWindow::GetModifiers(std::uint32_t& modifiers) noexcept
{
    modifiers = clickPolicy.modifiers.value_or(0);
    return clickPolicy.modifiers ? kSuccess : kNotImplemented;
}

AAX_Result EditorWindow::SetViewSize(const AAX_Point& newSize) noexcept
{
    viewSize = {static_cast<int>(newSize.horizontal), static_cast<int>(newSize.vertical)};
    frame.resize(viewSize);
    return kSuccess;
}

AAX_Result EditorWindow::HandleParameterMouseDown(const char* id, std::uint32_t modifiers) noexcept
{
    // Noted whatever the answer, so a click that is left to the editor shows up here too.
    lastClick = {id, modifiers};
    return clickPolicy.takesMouseDown ? kSuccess : kNotImplemented;
}

AAX_Result EditorWindow::HandleParameterMouseUp(const char*, std::uint32_t) noexcept
{
    return clickPolicy.takesMouseUp ? kSuccess : kNotImplemented;
}

} // namespace kelvanor::host
