#pragma once

#include "platform/gui/CControl.h"

#include <utility>

namespace kelvanor {

/// A mix-in that lets a view which is no control, such as a page, follow a tag. [control thread]
class iControl {
public:
    iControl(const CRect& size, int tag) : initialSize(size), followedTag(tag) {}
    virtual ~iControl() = default;

    int getTag() const { return followedTag; }
    float getValue() const { return heardValue; }
    virtual void setValue(float value) { heardValue = value; }
    /// As it was at construction.
    const CRect& getViewSize() const { return initialSize; }

    virtual void setDirty(bool /*on*/) {}
    virtual void setViewSize(const CRect& /*size*/, bool /*repaint*/) {}
    virtual void setMouseableArea(const CRect& /*area*/) {}
    virtual void setBackground(SharedBitmap /*background*/) {} // NOLINT(performance-unnecessary-value-param)

private:
    CRect initialSize;
    int followedTag;
    float heardValue = 0;
};

/// Stands for an `iControl` in the editor's list of controls. It is never part of the view tree.
class iControlWrapper : public CControl {
public:
    explicit iControlWrapper(iControl& wrapped)
        : CControl(wrapped.getViewSize(), nullptr, 0), control(wrapped)
    {}

    bool isTypeOf(std::string_view name) const override
    {
        return name == "iControlWrapper" || CControl::isTypeOf(name);
    }
    void draw(CDrawContext& /*context*/) override {}

    int getTag() const override { return control.getTag(); }
    float getValue() const override { return control.getValue(); }
    void setValue(float value) override { control.setValue(value); }
    void setDirty(bool on = true) override { control.setDirty(on); }
    void setViewSize(const CRect& size, bool repaint = true) override { control.setViewSize(size, repaint); }
    void setMouseableArea(const CRect& area) override { control.setMouseableArea(area); }
    void setBackground(SharedBitmap background) override { control.setBackground(std::move(background)); }

private:
    iControl& control;
};

} // namespace kelvanor
