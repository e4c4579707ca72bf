/*
 * Keeps an editable label beside the handle of a toolkit slider. The label is made with the
 * slider, passes to the parent on attaching, and is moved whenever the value is set. The label
 * mode and the pointer together decide its visibility flags, and hovering matters in one of the
 * three modes alone. Presses and releases also run the enter and exit handlers, so that a drag
 * shows the label and its end may hide it.
 */
#include "editor/controls/CEQSlider.h"

#include "docs/NumberText.h"
#include "platform/gui/CViewContainer.h"
#include "plug/Tags.h"

#include <utility>

namespace kelvanor {
namespace {

constexpr CRect kLabelBounds{0, 0, 30, 11};
constexpr int kHiddenUntilHovered = CEQText::kShownOnHover | CEQText::kHidden;

// On a horizontal slider the label keeps to the side of the handle that has more room.
constexpr int kLabelRightOfHandle = 13;
// The label is 30 wide, so at -28 its right edge overlaps the handle's left edge by 2 pixels.
constexpr int kLabelLeftOfHandle = -28;
constexpr int kLabelAboveMiddle = 9;

int visibilityFor(CEQSlider::LabelMode mode)
{
    if (mode == CEQSlider::LabelMode::kOff)
        return CEQText::kOff;
    return mode == CEQSlider::LabelMode::kOnHover ? kHiddenUntilHovered : 0;
}

} // namespace

// `labelOffset` runs here before the slider's own members are set, so it may use nothing but the
// base class. `label` is read from `unattachedLabel`, which must stay declared before it.
CEQSlider::CEQSlider(const CRect& size, CControlListener* listener, int tag, const Look& look,
                     SharedDIB fontStrip, VGEditor* editor)
    : CSlider(size, listener, tag, look.handleOffset, look.handleRange, look.handle, look.groove,
              look.grooveOffset, look.style),
      unattachedLabel(std::make_unique<CEQText>(kLabelBounds.movedBy(size.topLeft() + labelOffset()),
                                                listener, tag, std::move(fontStrip), editor, HoverReport{},
                                                CEQText::Style::kSliderLabel)),
      label(unattachedLabel.get())
{
    setFreeClick(false);
    // Set directly, since `setLabelMode` would see no change from the initial mode and do nothing.
    label->setVisibility(visibilityFor(labelMode));
}

void CEQSlider::setLabelMode(LabelMode mode)
{
    // Setting the same mode again must not hide a label that the pointer has just brought up.
    if (std::exchange(labelMode, mode) != mode)
        label->setVisibility(visibilityFor(mode));
}

void CEQSlider::attached(CViewContainer* parent)
{
    CSlider::attached(parent);
    // Ownership moves once; from then on `label` points to a view that the parent owns.
    if (unattachedLabel)
        parent->addView(std::move(unattachedLabel));
}

void CEQSlider::draw(CDrawContext& context)
{
    CSlider::draw(context);
    drawHighlight(context, getViewSize());
}

void CEQSlider::setValue(float value)
{
    // The base class must have the new value first, because the label's place is worked out from
    // it.
    CSlider::setValue(value);
    const CRect place = kLabelBounds.movedBy(getViewSize().topLeft() + labelOffset());
    if (place != label->getViewSize())
        label->setViewSize(place);
}

CPoint CEQSlider::labelOffset() const
{
    const CRect handle = getHandleRect();
    const auto travel = static_cast<float>(getTravel());

    if (isVertical()) {
        // The two faders stand back to back, with Gain on the right.
        const int x = getTag() <= kGain ? handle.width() + 1 : -kLabelBounds.width() - 1;
        // The highest value is at the top: with a travel of 200, value 0.25 lies 150 below the
        // start of the travel and value 1 lies 0 below it.
        return {x, truncateToInt(travel * (1 - getValue()) + static_cast<float>(getOffsetHandle().y - 1))};
    }
    const int x = truncateToInt(travel * getValue() + static_cast<float>(getOffsetHandle().x));
    return {x + (getValue() <= 0.5f ? kLabelRightOfHandle : kLabelLeftOfHandle),
            truncateToInt(handle.height() * 0.5 - kLabelAboveMiddle)};
}

CMouseEventResult CEQSlider::onMouseDown(CPoint where, Buttons buttons)
{
    onMouseEntered(where, buttons);
    if ((buttons & kDoubleClick) != 0) {
        checkDefaultValue(kControl | kLButton);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }

    const CMouseEventResult result = CSlider::onMouseDown(where, buttons);
    // Settled at the press, so pressing or letting go of Alt during the drag changes nothing.
    altDrag = result == kMouseEventHandled && (buttons & kAlt) != 0;
    return result;
}

CMouseEventResult CEQSlider::onMouseUp(CPoint where, Buttons buttons)
{
    altDrag = false;
    // The drag may have ended far from the slider, and then the label has to go now.
    onMouseExited(where, buttons);
    return CSlider::onMouseUp(where, buttons);
}

CMouseEventResult CEQSlider::onMouseEntered(CPoint /*where*/, Buttons /*buttons*/)
{
    if (labelMode == LabelMode::kOnHover)
        label->setVisibility(CEQText::kShownOnHover);
    return kMouseEventHandled;
}

CMouseEventResult CEQSlider::onMouseExited(CPoint where, Buttons /*buttons*/)
{
    // The label counts as near too, or it would vanish as the pointer crossed over to edit it.
    const bool staysNear = getViewSize().contains(where) || label->getViewSize().contains(where);
    if (labelMode == LabelMode::kOnHover && !staysNear)
        label->setVisibility(kHiddenUntilHovered);
    return kMouseEventHandled;
}

} // namespace kelvanor
