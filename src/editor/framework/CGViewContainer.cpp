/*
 * Makes a container that can be switched off as a whole, by checking the hidden state before
 * drawing, hit tests and input go on to the base class. The derived container allocates a bitmap
 * of its own size at construction and fills it when attached.
 */
#include "editor/framework/CGViewContainer.h"

#include "editor/framework/CDIB.h"

#include <utility>

namespace kelvanor {

CGViewContainer::CGViewContainer(const CRect& size, SharedBitmap background, bool hidden)
    : CViewContainer(size, std::move(background))
{
    setVisible(!hidden);
}

void CGViewContainer::setHidden(bool hidden)
{
    setVisible(!hidden);
    setDirty();
}

void CGViewContainer::drawRect(CDrawContext& context, const CRect& updateRect)
{
    if (!isHidden())
        CViewContainer::drawRect(context, updateRect);
}

bool CGViewContainer::hitTest(CPoint where) const
{
    return !isHidden() && getMouseableArea().containsWithEdges(where);
}

CMouseEventResult CGViewContainer::onMouseDown(CPoint where, Buttons buttons)
{
    return isHidden() ? kMouseEventNotHandled : CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CGViewContainer::onMouseMoved(CPoint where, Buttons buttons)
{
    return isHidden() ? kMouseEventNotHandled : CViewContainer::onMouseMoved(where, buttons);
}

bool CGViewContainer::onWheel(CPoint where, CMouseWheelAxis axis, float distance, Buttons buttons)
{
    return !isHidden() && CViewContainer::onWheel(where, axis, distance, buttons);
}

nCGViewContainer::nCGViewContainer(const CRect& size, bool hidden)
    : CGViewContainer(size, {}, hidden), backgroundCopy(std::make_shared<CDIB>(size))
{
    // Handed over here because the bitmap, a member, is created after the base. The member keeps
    // the type that can be painted into.
    CView::setBackground(backgroundCopy);
}

void nCGViewContainer::attached(CViewContainer* parent)
{
    // The base goes first: the copy climbs through the parents, which this view has only once it
    // is attached.
    CGViewContainer::attached(parent);
    copyParentBackground(*this, *backgroundCopy);
}

} // namespace kelvanor
