#include "platform/gui/AEffGUIEditor.h"

#include "platform/effect/AudioEffectX.h"
#include "platform/gui/CFrame.h"

namespace kelvanor {

AEffGUIEditor::~AEffGUIEditor()
{
    if (frame)
        frame->abandon();
}

void AEffGUIEditor::setFrame(std::shared_ptr<CFrame> newFrame)
{
    const CFrame::Hold hold(frame.get());
    if (frame)
        frame->close();
    frame = std::move(newFrame);
}

void AEffGUIEditor::close()
{
    setFrame(nullptr);
    AEffEditor::close();
}

void AEffGUIEditor::idle()
{
    if (frame)
        frame->idle();
}

bool AEffGUIEditor::isInIdle() const
{
    return frame && frame->isInIdle();
}

void AEffGUIEditor::draw(const ERect* area)
{
    if (frame)
        frame->drawRect(area ? CRect{area->left, area->top, area->right, area->bottom} : frame->getSize());
}

bool AEffGUIEditor::onKeyDown(const VstKeyCode& key)
{
    return frame && frame->onKeyDown(key) > 0;
}

bool AEffGUIEditor::onKeyUp(const VstKeyCode& key)
{
    return frame && frame->onKeyUp(key) > 0;
}

bool AEffGUIEditor::onWheel(float distance)
{
    return frame && frame->turnWheel(distance);
}

bool AEffGUIEditor::setKnobMode(int mode)
{
    if (mode != kCircularMode && mode != kLinearMode)
        return false;
    knobMode = static_cast<KnobMode>(mode);
    return true;
}

void AEffGUIEditor::beginEdit(int index)
{
    if (effect)
        effect->beginEdit(index);
}

void AEffGUIEditor::endEdit(int index)
{
    if (effect)
        effect->endEdit(index);
}

} // namespace kelvanor
