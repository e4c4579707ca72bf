#pragma once

#include "platform/effect/AEffEditor.h"
#include "platform/gui/KnobMode.h"
#include "platform/os/OleSession.h"

#include <memory>

namespace kelvanor {

class CFrame;
class CView;

/// An editor whose window is a frame of views. [control thread]
class AEffGUIEditor : public AEffEditor {
public:
    explicit AEffGUIEditor(AudioEffectX* owner) : AEffEditor(owner) {}
    /// A frame that is still open is abandoned, with its gestures: a derived class closes it before.
    ~AEffGUIEditor() override;

    const ERect* getRect() const override { return &rect; }
    /// Null while closed.
    CFrame* getFrame() const { return frame.get(); }

    /// The listeners hear the end of a drag from in here, while `getFrame` still answers. The views go
    /// afterwards, or when the last call that is running on them returns.
    void close() override;
    void idle() override;
    /// Whether the frame's idle is running further up the stack.
    bool isInIdle() const;
    /// Repaints `area` at once; null is the whole window.
    virtual void draw(const ERect* area);

    bool onKeyDown(const VstKeyCode& key) override;
    bool onKeyUp(const VstKeyCode& key) override;
    bool onWheel(float distance) override;
    /// False for a number that is no `KnobMode`.
    bool setKnobMode(int mode) override;
    KnobMode getKnobMode() const { return knobMode; }

    /// The effect has a new value for the controls to show.
    virtual void setParameter(int /*index*/, float /*value*/) {}
    /// The two ends of a gesture, passed on to the effect.
    virtual void beginEdit(int index);
    virtual void endEdit(int index);

    /// A view has left the frame, with all that it holds. It is still alive, but will not be for long.
    virtual void viewRemoved(const CView& /*view*/) {}

protected:
    /// Closes the frame that it replaces.
    void setFrame(std::shared_ptr<CFrame> newFrame);

    ERect rect;

private:
    os::OleSession ole;
    std::shared_ptr<CFrame> frame;
    KnobMode knobMode = kLinearMode;
};

} // namespace kelvanor
