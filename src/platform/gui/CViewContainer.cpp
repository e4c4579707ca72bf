/*
 * Owns a list of child views and passes painting and input on to them in its own coordinates. The
 * list runs from back to front: drawing follows it, while input goes through it backwards. The
 * child that takes a press becomes `mouseDownChild` and receives the moves and the release until
 * `onMouseUp` clears it. Handlers and listeners may remove views in mid-call, so the input methods
 * work under a `CFrame::Hold`, on a copied list, and check `wasRemoved` before they go on.
 */
#include "platform/gui/CViewContainer.h"

#include "platform/gui/AEffGUIEditor.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"

#include <algorithm>
#include <utility>

namespace kelvanor {
namespace {

// Lets the listener take a press with the right button or a modifier key before the control sees
// it. A plain left press returns false without asking the listener.
bool isTakenAsModifierClick(CView& view, Buttons buttons)
{
    auto* const control = dynamic_cast<CControl*>(&view);
    if (!control || !(buttons & (kRButton | os::kModifierKeys)))
        return false;
    CControlListener* const listener = control->getActiveListener();
    return listener && listener->controlModifierClicked(*control, buttons) != 0;
}

/// A panel keeps hovering and the wheel from the controls that it hides.
bool isPanel(const CView& view)
{
    // Without a bitmap, or when transparent, a container does not hide what lies beneath and so
    // does not count.
    return view.getBackground() && !view.getTransparency() && dynamic_cast<const CViewContainer*>(&view);
}

} // namespace

bool CViewContainer::isTypeOf(std::string_view name) const
{
    return name == "CViewContainer" || CView::isTypeOf(name);
}

void CViewContainer::adopt(std::unique_ptr<CView> view)
{
    // Keeps null out of the list, whose entries are used elsewhere without a test.
    if (!view)
        return;
    // The reference is to the view and not to its slot, so it stays valid if `attached` adds a
    // sibling and the vector reallocates.
    CView& child = *children.emplace_back(std::move(view));
    // Children added earlier than this wait until the container is itself attached.
    if (isAttached()) {
        child.attached(this);
        child.invalid();
    }
}

bool CViewContainer::removeView(CView* view)
{
    // Searches anew at each use, because an iterator would not survive a change of the list made
    // by a listener.
    const auto find = [&] { return std::ranges::find(children, view, &std::unique_ptr<CView>::get); };
    if (find() == children.end())
        return false;
    CFrame* const frame = getFrame();
    // Without a frame there is nothing to release or repaint; the view is destroyed at once and
    // gets no `removed`.
    if (!frame) {
        children.erase(find());
        return true;
    }

    const CFrame::Hold hold(frame);
    // Runs while the view is still attached, so that its drag, focus and gestures end before
    // `removed`.
    frame->release(*view);
    // Releasing calls listeners, which may have removed it already.
    if (const auto place = find(); place != children.end()) {
        // The frame takes ownership first; erasing the full slot would destroy the view that the
        // next lines still use.
        frame->dispose(std::move(*place));
        children.erase(place);
        // Must precede `removed`, since a view that is no longer attached invalidates nothing.
        view->invalid();
        view->removed();
        if (AEffGUIEditor* const editor = frame->getEditor())
            editor->viewRemoved(*view);
    }
    return true;
}

void CViewContainer::removeAll()
{
    const CFrame::Hold hold(getFrame());
    // The last child is looked up anew in each round, as removing one calls out and may change the
    // list.
    while (!children.empty())
        removeView(children.back().get());
}

CView* CViewContainer::getView(int index) const
{
    return index >= 0 && index < getNbViews() ? children[index].get() : nullptr;
}

bool CViewContainer::reaches(const CView& child, CPoint local) const
{
    return child.isVisible() && child.getMouseEnabled() && child.hitTest(local);
}

std::vector<CView*> CViewContainer::viewsUnder(CPoint local) const
{
    std::vector<CView*> views;
    // Lists the topmost first: of three overlapping children added as A, B and C, the result is C,
    // B, A. Being a copy, it is not disturbed when a handler adds or removes children.
    for (int index = getNbViews() - 1; index >= 0; --index)
        if (reaches(*children[index], local))
            views.push_back(children[index].get());
    return views;
}

CView* CViewContainer::getViewAt(CPoint where, bool deep) const
{
    const CPoint local = toLocal(where);
    const std::vector<CView*> views = viewsUnder(local);
    if (views.empty())
        return nullptr;
    const auto* const container = deep ? dynamic_cast<const CViewContainer*>(views.front()) : nullptr;
    CView* const inner = container ? container->getViewAt(local, true) : nullptr;
    // Where the topmost child is a container with nothing at that point, the container itself is
    // the answer.
    return inner ? inner : views.front();
}

void CViewContainer::attached(CViewContainer* parent)
{
    // Comes first, because the children take their frame from this container.
    CView::attached(parent);
    // A child may add a sibling from its `attached`, which is then attached already.
    for (int index = 0; index < getNbViews(); ++index)
        if (!children[index]->isAttached())
            children[index]->attached(this);
}

void CViewContainer::removed()
{
    CView::removed();
    for (int index = 0; index < getNbViews(); ++index)
        children[index]->removed();
}

void CViewContainer::draw(CDrawContext& context)
{
    drawRect(context, getViewSize());
}

void CViewContainer::drawRect(CDrawContext& context, const CRect& updateRect)
{
    const CDrawContext::Scope scope(context);
    // The clip is set in the parent's coordinates and the offset added after it; swapped, the clip
    // would be shifted by the container's corner. `area` is then in the children's coordinates.
    context.clipTo(updateRect.intersection(getViewSize()));
    context.addOffset(getViewSize().topLeft());
    const CRect area = context.getClipRect();
    if (area.empty())
        return;

    drawBackgroundRect(context, area);
    for (int index = 0; index < getNbViews(); ++index) {
        CView& child = *children[index];
        const CRect childArea = area.intersection(child.getViewSize());
        if (!child.isVisible() || childArea.empty())
            continue;
        // Undoes the child's clip at the end of the round, so that it does not narrow the next
        // sibling's.
        const CDrawContext::Scope childScope(context);
        context.clipTo(childArea);
        child.drawRect(context, childArea);
        child.setDirty(false);
    }
}

void CViewContainer::drawBackgroundRect(CDrawContext& context, const CRect& updateRect)
{
    // Passing the corner as the offset keeps the picture in place: an update that begins at 30, 10
    // shows the bitmap from 30, 10 on.
    if (getBackground() && !getTransparency())
        getBackground()->draw(context, updateRect, updateRect.topLeft());
}

CMouseEventResult CViewContainer::onMouseDown(CPoint where, Buttons buttons)
{
    const CFrame::Hold hold(getFrame());
    const CPoint local = toLocal(where);
    for (CView* const child : viewsUnder(local)) {
        // If the listener removed the control, the press counts as used and does not fall through
        // to a view beneath.
        if (isTakenAsModifierClick(*child, buttons) || child->wasRemoved())
            return kMouseDownEventHandledButDontNeedMovedOrUpEvents;

        const CMouseEventResult result = child->onMouseDown(local, buttons);
        // The child took the drag but is already out of the tree, so it gets its release here at
        // once and is not remembered.
        if (result == kMouseEventHandled && child->wasRemoved()) {
            child->onMouseUp(local, 0);
            return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
        }
        // The result that declines moves and release ends the search too, but starts no drag.
        if (result == kMouseEventHandled)
            mouseDownChild = child;
        if (result != kMouseEventNotHandled)
            return result;
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint where, Buttons buttons)
{
    const CFrame::Hold hold(getFrame());
    const CPoint local = toLocal(where);
    // During a drag the child gets the moves wherever the pointer is, without a hit test.
    if (mouseDownChild)
        return mouseDownChild->onMouseMoved(local, buttons);
    // A button is down but no child here took it, so this is not hovering.
    if (buttons & os::kMouseButtons)
        return kMouseEventNotHandled;

    // A panel is asked before it stops the search, so its own children still get the move.
    for (CView* const child : viewsUnder(local))
        if (child->wasRemoved() || child->onMouseMoved(local, buttons) != kMouseEventNotHandled ||
            isPanel(*child))
            return kMouseEventHandled;
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint where, Buttons buttons)
{
    // Cleared before calling out, so that a nested call finds no child and the release is not
    // passed on twice.
    CView* const child = std::exchange(mouseDownChild, nullptr);
    if (!child)
        return kMouseEventNotHandled;

    const CFrame::Hold hold(getFrame());
    const CPoint local = toLocal(where);
    // If the child is a container that has passed the release on, its own `mouseDownChild` is
    // empty by now and the second call below does nothing.
    child->onMouseUp(local, buttons);
    // A container that was hidden in mid-drag may keep the release back, but its child is owed one.
    if (auto* const container = dynamic_cast<CViewContainer*>(child))
        container->CViewContainer::onMouseUp(local, buttons);
    return kMouseEventHandled;
}

bool CViewContainer::onWheel(CPoint where, float distance, Buttons buttons)
{
    return onWheel(where, kMouseWheelAxisY, distance, buttons);
}

bool CViewContainer::onWheel(CPoint where, CMouseWheelAxis axis, float distance, Buttons buttons)
{
    const CFrame::Hold hold(getFrame());
    const CPoint local = toLocal(where);
    const std::vector<CView*> views = viewsUnder(local);
    if (views.empty()) {
        CView* const standIn = getViewAt(where);
        return standIn && standIn->onWheel(standIn->getViewSize().centre(), axis, distance, buttons);
    }

    for (CView* const child : views) {
        if (child->wasRemoved() || child->onWheel(local, axis, distance, buttons))
            return true;
        // A panel that leaves the wheel unused still shields its siblings beneath; the false
        // result then offers the wheel beyond this container.
        if (isPanel(*child))
            break;
    }
    return false;
}

CView* CViewContainer::getMouseDownView() const
{
    // Follows the drag down to the deepest view that took it. Without a drag the cast yields null,
    // and so does the method.
    const auto* const container = dynamic_cast<const CViewContainer*>(mouseDownChild);
    CView* const inner = container ? container->getMouseDownView() : nullptr;
    return inner ? inner : mouseDownChild;
}

} // namespace kelvanor
