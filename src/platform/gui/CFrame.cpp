/*
 * Joins a tree of views to one window and routes keys, wheel steps, prompts, repaints and edit
 * gestures between them. Calls out to views, listeners or modal loops can remove views or close
 * the frame, so methods that make them take a Hold and look at the state again afterwards.
 * `release` takes focus, modal role and gestures from a leaving view, while `dispose` parks a
 * removed one until the last Hold goes.
 */
#include "platform/gui/CFrame.h"

#include "platform/gui/CControl.h"
#include "platform/gui/FrameWindow.h"

#include <algorithm>

namespace kelvanor {
namespace {

void visitShown(CView& view, void (*visit)(CView&))
{
    if (!view.isVisible())
        return;
    visit(view);
    // The children are reached by index and counted anew each time round, because a visit may
    // change the list and would invalidate iterators.
    if (const auto* const container = dynamic_cast<const CViewContainer*>(&view))
        for (int index = 0; index < container->getNbViews(); ++index)
            visitShown(*container->getView(index), visit);
}

/// A view outside the tree belongs to some child of its parent, and there is no telling which.
bool mayGoWith(const CView& view, const CView& leaving)
{
    const CViewContainer* const parent = view.getParentView();
    // When in doubt the answer is yes: a view that loses its focus needlessly does less harm than
    // a pointer to a destroyed one.
    return view.isWithin(leaving) ||
           (parent && parent == leaving.getParentView() &&
            std::ranges::count(parent->getViews(), &view, &std::unique_ptr<CView>::get) == 0);
}

} // namespace

CFrame::Hold::Hold(CFrame* toHold) : frame(toHold)
{
    if (!frame)
        return;
    // Unlike shared_from_this, this gives a null share instead of throwing when no shared_ptr owns
    // the frame, or when its destructor is already running.
    share = frame->weak_from_this().lock();
    ++frame->holds;
}

CFrame::Hold::~Hold()
{
    // The list is moved out before it is cleared, so that a view's destructor that disposes of
    // another view adds to a fresh list. `share` is let go only after this body, so the frame
    // outlives the clearing.
    if (frame && --frame->holds == 0)
        std::exchange(frame->disposedViews, {}).clear();
}

CFrame::CFrame(const CRect& size, void* parentWindow, AEffGUIEditor* owner)
    : CViewContainer({0, 0, size.width(), size.height()}), editor(owner)
{
    // The frame is its own root, so nothing else attaches it. The window comes last, as it is
    // handed this frame.
    parentFrame = this;
    membership = Membership::kAttached;
    window = std::make_unique<FrameWindow>(*this, parentWindow);
}

CFrame::~CFrame()
{
    close();
}

bool CFrame::isTypeOf(std::string_view name) const
{
    return name == "CFrame" || CViewContainer::isTypeOf(name);
}

void CFrame::close()
{
    const Hold hold(this);
    release(*this);
    removeAll();
    // Ends what `release` and the removals left open, while `editor` is still set. `abandon`
    // clears it beforehand, so there the ends reach no editor.
    gestures.endAll([](const CControl*) { return true; });
    editor = nullptr;
    membership = Membership::kRemoved;
    window->close();
}

void CFrame::abandon()
{
    abandoned = true;
    editor = nullptr;
    close();
}

void CFrame::release(const CView& view)
{
    window->release(view);
    if (focusView && mayGoWith(*focusView, view))
        setFocusView(nullptr);
    if (modalView == &view)
        modalView = nullptr;
    // A gesture begun through the frame's own beginEdit has a null control. It belongs to no view
    // and so survives the removal of one.
    gestures.endAll([&](const CControl* control) { return control && mayGoWith(*control, view); });
}

void CFrame::dispose(std::unique_ptr<CView> view)
{
    disposedViews.push_back(std::move(view));
}

void CFrame::setSize(int width, int height)
{
    const CRect size{0, 0, width, height};
    if (size == getSize())
        return;
    setViewSize(size, false);
    window->resize();
}

void CFrame::forEachShownView(void (*visit)(CView&))
{
    visitShown(*this, visit);
}

void CFrame::idle()
{
    const Hold hold(this);
    // Sets the flag and tests its old value in one step; an idle call from within a view's onIdle
    // returns here. Views run before the repaint, so their changes show in the same round.
    if (std::exchange(inIdle, true))
        return;
    forEachShownView([](CView& view) { view.onIdle(); });
    window->repaint();
    inIdle = false;
}

void CFrame::drawRect(const CRect& rect)
{
    const Hold hold(this);
    invalidRect(rect);
    window->repaint();
}

void CFrame::invalidRect(const CRect& rect)
{
    window->invalidate(rect);
}

const CBitmap& CFrame::getPicture() const
{
    return window->getPicture();
}

void CFrame::beginEdit(int tag)
{
    const Hold hold(this);
    gestures.begin(tag, nullptr);
}

void CFrame::endEdit(int tag)
{
    const Hold hold(this);
    gestures.end(tag);
}

void CFrame::endStrayGestures()
{
    if (getMouseDownView())
        return;
    const CView* const typedIn = textFieldHandler ? focusView : nullptr;
    // With no text field open, or none with a focus view, every gesture ends; otherwise those of
    // the focus view are spared.
    gestures.endAll([typedIn](const CControl* control) { return !typedIn || control != typedIn; });
}

void CFrame::setFocusView(CView* view)
{
    const Hold hold(this);
    // looseFocus may itself set a focus, hence the loop. The field is emptied before the call, so
    // a nested call does not notify the same view again.
    while (focusView && focusView != view)
        std::exchange(focusView, nullptr)->looseFocus();
    // Tested only now, because the calls above may have removed `view` or closed the frame. A null
    // `view` leaves the focus empty.
    if (view && view->isAttached() && isOpen())
        focusView = view;
}

int CFrame::sendKey(int (CView::*handler)(const VstKeyCode&), const VstKeyCode& key)
{
    CView* const target = modalView ? modalView : focusView;
    // If the frame itself has the focus, passing the key on would lead straight back here, without
    // end.
    if (!target || target == this)
        return 0;
    const Hold hold(this);
    const int answer = (target->*handler)(key);
    endStrayGestures();
    return answer;
}

int CFrame::onKeyDown(const VstKeyCode& key)
{
    return sendKey(&CView::onKeyDown, key);
}

int CFrame::onKeyUp(const VstKeyCode& key)
{
    return sendKey(&CView::onKeyUp, key);
}

bool CFrame::turnWheel(float distance)
{
    const os::Window* const system = window->getSystemWindow();
    return system && window->turnWheel(system->mouseState(), distance);
}

void CFrame::setModalView(std::unique_ptr<CView> view)
{
    const Hold hold(this);
    removeView(modalView);
    // Removing the earlier view may have closed the frame. The new view is then destroyed with the
    // parameter.
    if (isOpen())
        modalView = addView(std::move(view));
}

bool CFrame::reaches(const CView& child, CPoint local) const
{
    // A modal view is reached wherever the point lies, even outside its bounds, and its siblings
    // never are.
    return modalView ? &child == modalView : CViewContainer::reaches(child, local);
}

os::Window* CFrame::prepareForPrompt()
{
    window->repaint();
    return window->getSystemWindow();
}

std::optional<int> CFrame::runMenu(const os::Menu& menu)
{
    const Hold hold(this);
    os::Window* const system = prepareForPrompt();
    const auto choice = system ? system->runMenu(menu) : std::nullopt;
    // A choice made in a frame that was closed meanwhile is dropped. The Hold keeps the frame's
    // members readable here if the frame is shared.
    return isOpen() ? choice : std::nullopt;
}

std::optional<std::filesystem::path> CFrame::runFileDialog(const os::FileDialog& dialog)
{
    const Hold hold(this);
    os::Window* const system = prepareForPrompt();
    const auto path = system ? system->runFileDialog(dialog) : std::nullopt;
    return isOpen() ? path : std::nullopt;
}

void CFrame::showAlert(const os::Alert& alert)
{
    const Hold hold(this);
    if (os::Window* const system = prepareForPrompt())
        system->runAlert(alert);
}

void CFrame::openTextField(const os::TextField& field, TextFieldHandler onEnd)
{
    if (os::Window* const system = window->getSystemWindow()) {
        textFieldHandler = std::move(onEnd);
        system->openTextField(field);
    }
}

void CFrame::closeTextField()
{
    // Cleared before the field closes, so that the handler is not there to be called.
    // endStrayGestures also takes a set handler to mean that a field is open.
    textFieldHandler = nullptr;
    if (os::Window* const system = window->getSystemWindow())
        system->closeTextField();
}

} // namespace kelvanor
