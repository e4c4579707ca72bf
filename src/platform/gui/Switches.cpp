/*
 * Turns the place of the pointer on a switch into its value. A press takes the same path as a
 * drag: the view is cut into equal parts, and the number of the part nearest the pointer becomes
 * the value. Position switches spread their parts over 0 to 1, and the wheel first goes back from
 * the value to a step. The rocker has two parts, for -1 and 1, and rests at 0.
 */
#include "platform/gui/Switches.h"

#include "platform/gui/UnitRange.h"

namespace kelvanor {
namespace {

constexpr int kRockerImages = 3;

/// Which of `count` equal parts of `area`, from the top or the left, the pointer is nearest to.
int partAt(CPoint where, const CRect& area, bool vertical, int count)
{
    const CPoint inside = where - area.topLeft();
    const std::int64_t distance = vertical ? inside.y : inside.x;
    // An area without length counts as 1 pixel long, since the length is a divisor below.
    const int length = std::max(1, vertical ? area.height() : area.width());
    // The 64-bit result is saturated before it is clamped. With 3 parts on 90 pixels, a distance
    // of 45 gives 1, 100 gives 3 and is held to 2, and -40 gives -1 and is held to 0.
    return std::clamp(os::saturated(distance * count / length), 0, count - 1);
}

} // namespace

PositionSwitch::PositionSwitch(const CRect& size, CControlListener* listener, int tag,
                               const Filmstrip& images, const SharedBitmap& background, int direction,
                               int positionCount)
    : HeldButton(size, listener, tag, images, background),
      vertical(direction == kVertical),
      positions(positionCount > 0 ? positionCount : images.count)
{}

// With 5 positions there are 4 steps, so position 2 is 0.5. The result is not clamped: `onWheel`
// may ask for a position past either end.
float PositionSwitch::valueOf(float position) const
{
    return positions > 1 ? position / static_cast<float>(positions - 1) : 0;
}

void PositionSwitch::onDrag(CPoint where)
{
    changeValue(valueOf(static_cast<float>(partAt(where, getViewSize(), vertical, positions))));
}

bool PositionSwitch::onWheel(CPoint /*where*/, float distance, Buttons /*buttons*/)
{
    // Away from the user is up, or to the right.
    const float steps = std::round(vertical ? -distance : distance);
    // Rounding to a step first lands the wheel on a position even from a value between two: with 5
    // positions, 0.6 is nearest to step 2, and one step more gives 0.75.
    editValue(valueOf(static_cast<float>(nearestStep(getValue(), positions - 1)) + steps));
    return true;
}

CVerticalSwitch::CVerticalSwitch(const CRect& size, CControlListener* listener, int tag,
                                 const SharedBitmap& background, CPoint offset)
    : PositionSwitch(size, listener, tag, Filmstrip::column(size, background, offset), background, kVertical,
                     0)
{}

CVerticalSwitch::CVerticalSwitch(const CRect& size, CControlListener* listener, int tag, int subPixmaps,
                                 int heightOfOneImage, int maxPositions, const SharedBitmap& background,
                                 CPoint offset)
    : PositionSwitch(size, listener, tag, Filmstrip::column(subPixmaps, heightOfOneImage, offset), background,
                     kVertical, maxPositions)
{}

bool CVerticalSwitch::isTypeOf(std::string_view name) const
{
    return name == "CVerticalSwitch" || CMovieBitmap::isTypeOf(name);
}

CHorizontalSwitch::CHorizontalSwitch(const CRect& size, CControlListener* listener, int tag,
                                     const SharedBitmap& background, CPoint offset)
    : PositionSwitch(size, listener, tag, Filmstrip::row(size, background, offset), background, kHorizontal,
                     0)
{}

// The direction only decides how the pointer is read, so a column of images serves here too.
CHorizontalSwitch::CHorizontalSwitch(const CRect& size, CControlListener* listener, int tag, int subPixmaps,
                                     int heightOfOneImage, int maxPositions, const SharedBitmap& background,
                                     CPoint offset)
    : PositionSwitch(size, listener, tag, Filmstrip::column(subPixmaps, heightOfOneImage, offset), background,
                     kHorizontal, maxPositions)
{}

bool CHorizontalSwitch::isTypeOf(std::string_view name) const
{
    return name == "CHorizontalSwitch" || CMovieBitmap::isTypeOf(name);
}

CRockerSwitch::CRockerSwitch(const CRect& size, CControlListener* listener, int tag,
                             const SharedBitmap& background, CPoint offset, int style)
    : CRockerSwitch(size, listener, tag, size.height(), background, offset, style)
{}

CRockerSwitch::CRockerSwitch(const CRect& size, CControlListener* listener, int tag, int heightOfOneImage,
                             const SharedBitmap& background, CPoint offset, int style)
    : HeldButton(size, listener, tag, Filmstrip::column(kRockerImages, heightOfOneImage, offset), background),
      vertical((style & kVertical) != 0)
{}

bool CRockerSwitch::isTypeOf(std::string_view name) const
{
    return name == "CRockerSwitch" || CMovieBitmap::isTypeOf(name);
}

// Dragging off the view brings the value back to 0, and returning sets it again. On a width of 40,
// an x of 19 from the left gives -1 and 20 gives 1.
void CRockerSwitch::onDrag(CPoint where)
{
    if (getViewSize().containsWithEdges(where))
        changeValue(partAt(where, getViewSize(), vertical, 2) == 0 ? -1.0f : 1.0f);
    else
        changeValue(0);
}

int CRockerSwitch::shownImage() const
{
    // Maps -1, 0 and 1 to 0, 0.5 and 1.
    return getImages().imageFor((getValue() + 1) / 2);
}

} // namespace kelvanor
