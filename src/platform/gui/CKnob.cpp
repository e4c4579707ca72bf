/*
 * Maps a value to an angle for drawing and, in circular mode, the angle of the mouse back to a
 * value. In the other modes DragControl runs the drag and asks valuePerMove what a distance is
 * worth. The animated knob inherits all of this input and replaces only the drawing, with an image
 * from a filmstrip.
 */
#include "platform/gui/CKnob.h"

#include "platform/gui/AEffGUIEditor.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/UnitRange.h"

#include <numbers>

namespace kelvanor {
namespace {

constexpr float kPixelsForRange = 200;
/// In radians, half of it on either side of straight up.
constexpr double kSweep = 1.5 * std::numbers::pi;
/// Between the tip of the pointer and the knob's edge.
constexpr int kInset = 3;

} // namespace

CKnob::CKnob(const CRect& size, CControlListener* listener, int tag, SharedBitmap background,
             SharedBitmap handle, CPoint offset)
    : DragControl(size, listener, tag, std::move(background)),
      handleBitmap(std::move(handle)),
      backgroundOffset(offset)
{}

bool CKnob::isTypeOf(std::string_view name) const
{
    return name == "CKnob" || CControl::isTypeOf(name);
}

void CKnob::draw(CDrawContext& context)
{
    if (getBackground() && !getTransparency())
        getBackground()->draw(context, getViewSize(), backgroundOffset);

    const CRect handle = handleBitmap ? handleBitmap->getBounds() : CRect{};
    // Keeps the whole handle inside: a knob of 40 by 40 with a handle 6 wide gets 20 - 3 - 3 = 14.
    // Without a handle its width counts as 0.
    const int radius = std::min(getWidth(), getHeight()) / 2 - kInset - handle.width() / 2;
    // Value 0 gives -135 degrees, 0.5 straight up and 1 gives 135 degrees.
    const double angle = (toUnitRange(getValue()) - 0.5) * kSweep;
    const CPoint centre = getViewSize().centre();
    // The angle runs clockwise from the top and y grows downwards, so sine goes with x and the
    // cosine is negated.
    const CPoint tip = centre + CPoint{static_cast<int>(std::lround(radius * std::sin(angle))),
                                       static_cast<int>(std::lround(-radius * std::cos(angle)))};
    if (handleBitmap) {
        handleBitmap->draw(context, handle.movedBy(tip - handle.centre()));
    } else {
        context.setFrameColor(kWhiteCColor);
        // Runs from the tip inwards because a line leaves out its end point; the tip is painted
        // and the centre pixel is not.
        context.drawLine(tip, centre);
    }
}

CMouseEventResult CKnob::onMouseDown(CPoint where, Buttons buttons)
{
    const CMouseEventResult result = DragControl::onMouseDown(where, buttons);
    // The value jumps to the pressed position, but only once DragControl has accepted the press.
    if (result == kMouseEventHandled && isCircular())
        turnTowards(where);
    return result;
}

CMouseEventResult CKnob::onMouseMoved(CPoint where, Buttons buttons)
{
    if (!isCircular() || !(buttons & kLButton))
        return DragControl::onMouseMoved(where, buttons);
    turnTowards(where);
    return kMouseEventHandled;
}

float CKnob::valuePerMove(CPoint distance) const
{
    // Moving right or up raises the value: 30 to the right and 20 up give 50 / 200 = 0.25.
    // Converting before the subtraction avoids integer overflow.
    return (static_cast<float>(distance.x) - static_cast<float>(distance.y)) / kPixelsForRange;
}

bool CKnob::isCircular() const
{
    // A knob without a frame or an editor counts as not circular.
    const AEffGUIEditor* const editor = getFrame() ? getFrame()->getEditor() : nullptr;
    return editor && editor->getKnobMode() == kCircularMode;
}

void CKnob::turnTowards(CPoint where)
{
    const CPoint arm = where - getViewSize().centre();
    // The centre itself has no direction, so the value stays. A point due right is at 90 of 270
    // degrees, giving 0.5 + 0.333 = 0.833. Angles in the gap at the bottom come out below 0 or
    // above 1 and are brought back by toUnitRange.
    if (arm != CPoint{})
        changeValue(
            toUnitRange(static_cast<float>(0.5 + std::atan2(arm.x, -static_cast<double>(arm.y)) / kSweep)));
}

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, int tag, const SharedBitmap& background,
                     CPoint offset)
    : CKnob(size, listener, tag, background), filmstrip(Filmstrip::column(size, background, offset))
{}

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, int tag, int subPixmaps,
                     int heightOfOneImage, const SharedBitmap& background, CPoint offset)
    : CKnob(size, listener, tag, background),
      filmstrip(Filmstrip::column(subPixmaps, heightOfOneImage, offset))
{}

bool CAnimKnob::isTypeOf(std::string_view name) const
{
    return name == "CAnimKnob" || CKnob::isTypeOf(name);
}

void CAnimKnob::draw(CDrawContext& context)
{
    // CKnob's draw is not called, so neither its handle nor its line appears.
    filmstrip.draw(context, *this, filmstrip.imageFor(getValue()));
}

} // namespace kelvanor
