#pragma once

#include "platform/gui/CView.h"
#include "platform/gui/Styles.h"

namespace kelvanor {

class CControl;

/// Any of these calls may remove the control or close its frame. [control thread]
class CControlListener {
public:
    virtual ~CControlListener() = default;

    virtual void valueChanged(CControl& control) = 0;
    /// A press with the right button or a modifier; any answer but 0 keeps it from the control.
    virtual int controlModifierClicked(CControl& /*control*/, Buttons /*buttons*/) { return 0; }
    virtual void controlBeginEdit(CControl& /*control*/) {}
    virtual void controlEndEdit(CControl& /*control*/) {}
};

/// A view with a tag and a value, which it reports to a listener. [control thread]
class CControl : public CView {
public:
    static constexpr int kNoTag = -1;
    /// What Shift makes of a step.
    static constexpr float kFineFactor = 0.1f;

    explicit CControl(const CRect& size, CControlListener* listener = nullptr, int tag = kNoTag,
                      SharedBitmap background = {});

    bool isTypeOf(std::string_view name) const override;

    virtual CControlListener* getListener() const { return controlListener; }
    /// `getListener`, or null once the control has been removed or its editor destroyed.
    CControlListener* getActiveListener() const;
    virtual int getTag() const { return controlTag; }
    void setTag(int tag) { controlTag = tag; }

    virtual float getValue() const { return controlValue; }
    /// Neither reports nor clamps.
    virtual void setValue(float value) { controlValue = value; }
    /// Brings the value into 0..1.
    void bounceValue();
    float getDefaultValue() const { return defaultValue; }
    void setDefaultValue(float value) { defaultValue = value; }
    float getWheelInc() const { return wheelInc; }
    void setWheelInc(float increment) { wheelInc = increment; }

    /// Also true while the value differs from the one last drawn.
    bool isDirty() const override;
    void setDirty(bool on = true) override;

    /// A gesture, from here through the frame and the editor to the effect. Pairs may nest. An end goes to
    /// the tag of its begin, whatever the tag is by then, and does nothing if that gesture is over already.
    void beginEdit();
    void endEdit();
    bool isEditing() const;

    /// On exactly Ctrl and the left button, goes to the default value in a gesture of its own.
    bool checkDefaultValue(Buttons buttons);

protected:
    /// Calls the active listener's `valueChanged`.
    void reportValue();
    /// Reports under another tag and value, then puts the control's own back.
    void reportAs(int tag, float value);
    /// Sets the value and, if that changes it, reports it.
    void changeValue(float value);
    /// Changes to `value`, kept within 0..1, in a gesture of its own; there is none if nothing would change.
    void editValue(float value);

private:
    CControlListener* controlListener;
    int controlTag;
    float controlValue = 0;
    float drawnValue = 0;
    float defaultValue = 0.5f;
    float wheelInc = 0.01f;
};

} // namespace kelvanor
