/*
 * Connects the host's view to the editor of the plug-in. The editor comes from the plug and not
 * from this object, so several GUI objects can share it, and the one set as its host callback is
 * the one showing it. `Initialize` finds the editor, `SetViewContainer` opens or closes it, and
 * its requests come back through `hostRequest`.
 */
#include "aax/AAXWrap_GUI.h"

#include "docs/NumberText.h"
#include "editor/framework/VGEditor.h"
#include "platform/gui/CFrame.h"
#include "platform/os/Cursor.h"

namespace kelvanor {

using enum AAX_Result;

namespace {

/// Towards zero, and within a range where two of them can be added.
int toPixels(float length)
{
    // At the limit, 16,777,216 plus 16,777,216 is 33,554,432, which an `int` holds with ease.
    constexpr int kFarthest = 1 << 24;
    return std::clamp(truncateToInt(length), -kFarthest, kFarthest);
}

} // namespace

IACFUnknown* AAXWrap_GUI::Create() noexcept
{
    return makeForHost<AAXWrap_GUI>();
}

AAXWrap_GUI::~AAXWrap_GUI()
{
    // An editor still showing here would otherwise keep a callback to an object that is gone.
    Uninitialize();
}

AAX_Result AAXWrap_GUI::Initialize(AAX_IController* controller) noexcept
{
    if (!controller)
        return kNullController;
    // A repeated call lets go of the earlier editor and parameters first.
    Uninitialize();
    parameters = queryInterface<AAXWrap_Parameters>(controller->GetEffectParameters());
    if (!parameters)
        return kNotServed;
    // May be null. The call still succeeds, and the other methods test for an editor before they
    // use it.
    editor = dynamic_cast<VGEditor*>(parameters->getPlug().getEditor());
    return kSuccess;
}

AAX_Result AAXWrap_GUI::Uninitialize() noexcept
{
    // Comes first, because closing needs the editor, and the editor is reached through the
    // parameters released below.
    SetViewContainer(nullptr);
    editor = nullptr;
    parameters.reset();
    return kSuccess;
}

AAX_Result AAXWrap_GUI::SetViewContainer(AAX_IViewContainer* container) noexcept
{
    return withoutThrowing([&] {
        viewContainer.reset();
        // Another GUI object may have taken the editor since, and its window is not this one's to close.
        if (editor && editor->getHostCallback() == this)
            closeEditor();
        if (container) {
            viewContainer.emplace(*container);
            AttachToViewContainer();
        }
        return kSuccess;
    });
}

void AAXWrap_GUI::AttachToViewContainer()
{
    // Without a window or an editor nothing opens, but the container is kept.
    if (void* window = viewContainer->nativeWindow(); window && editor)
        OpenEditorInWindow(window);
}

void AAXWrap_GUI::OpenEditorInWindow(void* window)
{
    // The editor may be open in the window of another GUI object. It leaves that one before this
    // object becomes its callback.
    if (editor->isOpen())
        closeEditor();
    editor->setHostCallback(this);
    editor->open(window);
}

void AAXWrap_GUI::closeEditor()
{
    // Cleared before closing, so that a request made while the editor closes no longer arrives
    // here.
    editor->setHostCallback(nullptr);
    editor->close();
}

CFrame* AAXWrap_GUI::frame() const
{
    return editor && editor->getHostCallback() == this ? editor->getFrame() : nullptr;
}

AAX_Result AAXWrap_GUI::GetViewSize(AAX_Point& size) noexcept
{
    // Needs no open window, so the host can ask for the size before it gives a container.
    const ERect* rect = editor ? editor->getRect() : nullptr;
    if (!rect)
        return kNotServed;
    size.vertical = static_cast<float>(rect->bottom - rect->top);
    size.horizontal = static_cast<float>(rect->right - rect->left);
    return kSuccess;
}

AAX_Result AAXWrap_GUI::Draw(const AAX_Rect* area) noexcept
{
    return withoutThrowing([&] {
        if (area && frame()) {
            const int left = toPixels(area->left);
            const int top = toPixels(area->top);
            frame()->drawRect(CRect{left, top, left + toPixels(area->width), top + toPixels(area->height)});
        }
        return kSuccess;
    });
}

AAX_Result AAXWrap_GUI::TimerWakeup() noexcept
{
    return withoutThrowing([&] {
        if (editor)
            editor->idle();
        return kSuccess;
    });
}

AAX_Result AAXWrap_GUI::SetControlHighlightInfo(const char* id, bool highlighted,
                                                std::int32_t colour) noexcept
{
    return withoutThrowing([&] {
        // -1 is also the tag of every control that has none.
        if (const int index = editor ? parameters->GetParameterIndex(id) : -1; index >= 0)
            editor->setControlHighlight(index, highlighted, colour);
        return kSuccess;
    });
}

std::intptr_t AAXWrap_GUI::hostRequest(int request, std::intptr_t value)
{
    // Also turns away requests that come once the container has been reset or another GUI object
    // has the editor.
    if (!frame() || !viewContainer)
        return 0;
    // The answer becomes 1 if the host took the click and 0 if not.
    if (request == kHostRequestParameterClick)
        return offerClick(static_cast<int>(value));
    if (AAX_Point size; request == kHostRequestResize && GetViewSize(size) == kSuccess)
        viewContainer->resize(size);
    return 0;
}

bool AAXWrap_GUI::offerClick(int tag)
{
    AAX_CString id;
    if (parameters->GetParameterIDFromIndex(tag, id) != kSuccess)
        return false;
    auto modifiers = viewContainer->modifiers();
    // If the host cannot tell the modifiers, the button is not added either, and the click is
    // offered with 0.
    if (modifiers && os::isSecondaryButtonDown())
        *modifiers |= kModifierSecondaryButton;
    return viewContainer->offerClick(id.text.c_str(), modifiers.value_or(0));
}

} // namespace kelvanor
