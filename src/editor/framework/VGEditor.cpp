// The editor's life, and its traffic with the effect and the host.
#include "editor/framework/VGEditor.h"

#include "docs/NumberText.h"
#include "editor/framework/BitmapCache.h"
#include "editor/framework/CGFrame.h"
#include "platform/effect/AudioEffectX.h"

#include <algorithm>
#include <atomic>

namespace kelvanor {
namespace {

constexpr ERect kInitialRect{.bottom = 630, .right = 760};

/// The bitmap cache lives as long as any editor does.
std::atomic<int> editorInstanceCount = 0;

} // namespace

VGEditor::VGEditor(AudioEffectX* owner) : AEffGUIEditor(owner)
{
    rect = kInitialRect;
    ++editorInstanceCount;
}

VGEditor::~VGEditor()
{
    // The effect is half destroyed by now, so a frame that is still open must go without a word to it.
    controls.clear();
    // Text controls ask the frame whether it is abandoned before they use their pointer to the
    // editor, so this call is what keeps them off it from now on.
    if (CFrame* const frame = getFrame())
        frame->abandon();

    // The count is lowered and tested in one atomic step, so only one editor can see it reach 0.
    if (--editorInstanceCount == 0)
        freeBitmapCache();
}

void VGEditor::openFrame(void* parent, iVSTFrameCallbackInterface* callback)
{
    // Closing first empties the control list while the old frame's views still exist.
    if (getFrame())
        close();
    systemWindow = parent;
    setKnobMode(kLinearMode);
    setFrame(std::make_shared<CGFrame>(CRect{0, 0, rect.right, rect.bottom}, parent, this, callback));
}

void VGEditor::close()
{
    // The list holds plain pointers to the views, so it has to go before the base class closes the
    // frame.
    clearControls();
    AEffGUIEditor::close();
}

bool VGEditor::onKeyDown(const VstKeyCode& key)
{
    return key.virtualKey != VirtualKey::kTab && AEffGUIEditor::onKeyDown(key);
}

bool VGEditor::onKeyUp(const VstKeyCode& key)
{
    return key.virtualKey != VirtualKey::kTab && AEffGUIEditor::onKeyUp(key);
}

void VGEditor::valueChanged(CControl& control)
{
    // The automated call also tells the host, which can then record the movement; the tag serves
    // as the parameter's index.
    effect->setParameterAutomated(control.getTag(), control.getValue());
}

float VGEditor::getParameter(int index) const
{
    return effect->getParameter(index);
}

std::string VGEditor::getParameterName(int index) const
{
    return effect->getParameterName(index);
}

std::string VGEditor::getParameterLabel(int index) const
{
    return effect->getParameterLabel(index);
}

std::string VGEditor::getParameterDisplay(int tag, bool /*alternative*/) const
{
    return effect->getParameterDisplay(tag);
}

void VGEditor::setParameterFromString(int tag, std::string_view text, bool /*alternative*/)
{
    // "0.25" sets 0.25, "7" is limited to 1, and text that is no number sets 0 rather than leaving
    // the parameter alone.
    const double value = std::clamp(readDecimal(text).value_or(0), 0.0, 1.0);
    effect->setParameterAutomated(tag, static_cast<float>(value));
}

std::intptr_t VGEditor::hostRequest(int request, std::intptr_t value)
{
    return hostCallback ? hostCallback->hostRequest(request, value) : 0;
}

void VGEditor::getTagAtPoint(int x, int y, int& tag)
{
    const CView* const view = getFrame() ? getFrame()->getViewAt({x, y}, true) : nullptr;
    // The cast of a null view is null too, so a closed editor, an empty spot and a view that is no
    // control all end here alike.
    if (const auto* control = dynamic_cast<const CControl*>(view))
        tag = control->getTag();
}

} // namespace kelvanor
