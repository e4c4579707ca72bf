/*
 * Holds a view's place in the tree and supplies the default behaviour that other views override.
 * Coordinates are relative to the parent, so the way to the frame climbs from parent to parent:
 * `getOffsetInFrame` adds up their corners, and `invalidRect` moves the rectangle and cuts it at
 * each level. The default input handlers decline, which lets a container offer the event to the
 * next view beneath.
 */
#include "platform/gui/CView.h"

#include "platform/gui/CFrame.h"

namespace kelvanor {

CView::CView(const CRect& size, SharedBitmap background)
    : viewSize(size), mouseableArea(size), backgroundBitmap(std::move(background))
{}

void CView::attached(CViewContainer* parent)
{
    parentView = parent;
    // The frame is copied from the parent, which must therefore know its own frame before it
    // attaches its children.
    parentFrame = parent->getFrame();
    membership = Membership::kAttached;
}

void CView::removed()
{
    // The parent and frame pointers stay set, so code still running in the view can reach both.
    // `isAttached`, not a null test, tells whether it belongs to the tree.
    membership = Membership::kRemoved;
}

bool CView::isWithin(const CView& view) const
{
    // A view lies within itself. After removal the answer still follows the last parent.
    return this == &view || (parentView && parentView->isWithin(view));
}

void CView::setViewSize(const CRect& size, bool repaint)
{
    // The old place needs painting too, or the view's former image would remain there.
    if (repaint && size != viewSize) {
        invalidRect(viewSize);
        invalidRect(size);
    }
    viewSize = size;
    mouseableArea = size;
}

CPoint CView::getOffsetInFrame() const
{
    // In a parent at 10, 20 that lies in a container at 100, 50, itself at the frame's origin, the
    // offset is 110, 70.
    return parentView ? parentView->getOffsetInFrame() + parentView->getViewSize().topLeft() : CPoint{};
}

void CView::setVisible(bool show)
{
    if (show == visible)
        return;
    // Only a visible view can invalidate its place.
    visible = true;
    invalid();
    visible = show;
}

void CView::setTransparency(bool on)
{
    transparent = on;
    setDirty();
}

void CView::setBackground(SharedBitmap background)
{
    backgroundBitmap = std::move(background);
    setDirty();
}

void CView::draw(CDrawContext& context)
{
    if (backgroundBitmap && !transparent)
        backgroundBitmap->draw(context, viewSize);
}

void CView::drawRect(CDrawContext& context, const CRect& /*updateRect*/)
{
    draw(context);
}

void CView::invalidRect(const CRect& rect)
{
    if (!isAttached() || !visible)
        return;
    const CRect& parentSize = parentView->getViewSize();
    // For a parent from 100 to 110, the stretch from 5 to 15 becomes 105 to 115 and is cut to 105
    // to 110.
    parentView->invalidRect(rect.movedBy(parentSize.topLeft()).intersection(parentSize));
}

CMouseEventResult CView::onMouseDown(CPoint /*where*/, Buttons /*buttons*/)
{
    return kMouseEventNotHandled;
}

CMouseEventResult CView::onMouseMoved(CPoint /*where*/, Buttons /*buttons*/)
{
    return kMouseEventNotHandled;
}

CMouseEventResult CView::onMouseUp(CPoint /*where*/, Buttons /*buttons*/)
{
    return kMouseEventNotHandled;
}

CMouseEventResult CView::onMouseEntered(CPoint /*where*/, Buttons /*buttons*/)
{
    return kMouseEventNotHandled;
}

CMouseEventResult CView::onMouseExited(CPoint /*where*/, Buttons /*buttons*/)
{
    return kMouseEventNotHandled;
}

bool CView::onWheel(CPoint /*where*/, float /*distance*/, Buttons /*buttons*/)
{
    return false;
}

bool CView::onWheel(CPoint where, CMouseWheelAxis axis, float distance, Buttons buttons)
{
    return axis == kMouseWheelAxisY && onWheel(where, distance, buttons);
}

int CView::onKeyDown(const VstKeyCode& /*key*/)
{
    return 0;
}

int CView::onKeyUp(const VstKeyCode& /*key*/)
{
    return 0;
}

void CView::takeFocus()
{
    // A removed view still has its frame pointer, so the attachment is tested as well.
    if (parentFrame && isAttached())
        parentFrame->setFocusView(this);
}

bool CView::hasFocus() const
{
    return parentFrame && parentFrame->getFocusView() == this;
}

} // namespace kelvanor
