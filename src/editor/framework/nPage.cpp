#include "editor/framework/nPage.h"

#include "platform/gui/CFrame.h"

#include <algorithm>
#include <utility>

namespace kelvanor {

nPage::nPage(const CRect& size, int tag, int number, SharedBitmap background)
    : CGViewContainer(size, std::move(background), number != 0), iControl(size, tag), pageNumber(number)
{}

void nPage::setValue(float value)
{
    iControl::setValue(value);
    setHidden(value != static_cast<float>(pageNumber));
}

CMouseEventResult nDraggablePage::onMouseDown(CPoint where, Buttons buttons)
{
    const CMouseEventResult result = nPage::onMouseDown(where, buttons);
    if (result != kMouseEventNotHandled || isHidden())
        return result;
    lastPoint = where;
    return kMouseEventHandled;
}

CMouseEventResult nDraggablePage::onMouseMoved(CPoint where, Buttons buttons)
{
    if (!lastPoint || isHidden())
        return nPage::onMouseMoved(where, buttons);
    moveInsideFrame(where - *std::exchange(lastPoint, where));
    return kMouseEventHandled;
}

CMouseEventResult nDraggablePage::onMouseUp(CPoint where, Buttons buttons)
{
    if (!lastPoint)
        return nPage::onMouseUp(where, buttons);
    lastPoint.reset();
    return kMouseEventHandled;
}

void nDraggablePage::moveInsideFrame(CPoint step)
{
    if (!getFrame())
        return;

    const CRect& place = getViewSize();
    const CRect room = getFrame()->getSize().movedBy(-getOffsetInFrame());
    const CPoint least = room.topLeft() - place.topLeft();
    const CPoint most = room.bottomRight() - place.bottomRight();
    setViewSize(place.movedBy(
        {std::min(std::max(step.x, least.x), most.x), std::min(std::max(step.y, least.y), most.y)}));
}

} // namespace kelvanor
