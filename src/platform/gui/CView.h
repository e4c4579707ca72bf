#pragma once

#include "platform/effect/VstKeyCode.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/Mouse.h"

#include <string_view>

namespace kelvanor {

class CFrame;
class CViewContainer;

/// A rectangle of a frame. Its size, and every point and rectangle that it is given or gives, is in its
/// parent's coordinates.
///
/// A view that is removed under a call from its frame lives until that call returns, and so do its parent
/// and the frame: after calling out, a view may still use all three. [control thread]
class CView {
public:
    explicit CView(const CRect& size, SharedBitmap background = {});
    virtual ~CView() = default;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    virtual bool isTypeOf(std::string_view name) const { return name == "CView"; }

    /// The view joins a frame. One that keeps a view outside the tree passes both of these on to it.
    virtual void attached(CViewContainer* parent);
    /// Its drag, focus, hover and gestures have already been ended.
    virtual void removed();
    bool isAttached() const { return membership == Membership::kAttached; }
    bool wasRemoved() const { return membership == Membership::kRemoved; }
    /// Both are null before `attached`, and never after it.
    CViewContainer* getParentView() const { return parentView; }
    CFrame* getFrame() const { return parentFrame; }
    /// Whether this is `view` or lies in it, however deep.
    bool isWithin(const CView& view) const;

    const CRect& getViewSize() const { return viewSize; }
    int getWidth() const { return viewSize.width(); }
    int getHeight() const { return viewSize.height(); }
    /// Also resets the mouseable area. With `repaint`, both the old place and the new are invalidated.
    virtual void setViewSize(const CRect& size, bool repaint = true);
    /// What turns the parent's coordinates into the frame's.
    CPoint getOffsetInFrame() const;

    bool isVisible() const { return visible; }
    void setVisible(bool show);
    /// A transparent view paints no background of its own.
    bool getTransparency() const { return transparent; }
    void setTransparency(bool on);
    CBitmap* getBackground() const { return backgroundBitmap.get(); }
    virtual void setBackground(SharedBitmap background);

    /// What lies beneath has been painted, and `context` is clipped to the view and restored afterwards.
    virtual void draw(CDrawContext& context);
    virtual void drawRect(CDrawContext& context, const CRect& updateRect);

    /// The frame's idle calls `invalid` on every dirty view; the container cleans it after drawing it.
    virtual bool isDirty() const { return dirty; }
    virtual void setDirty(bool on = true) { dirty = on; }
    virtual void invalid() { invalidRect(viewSize); }
    virtual void invalidRect(const CRect& rect);
    /// Once in every idle of the frame, while the view is shown.
    virtual void onIdle() {}

    bool getMouseEnabled() const { return mouseEnabled; }
    void setMouseEnabled(bool on) { mouseEnabled = on; }
    const CRect& getMouseableArea() const { return mouseableArea; }
    virtual void setMouseableArea(const CRect& area) { mouseableArea = area; }
    virtual bool hitTest(CPoint where) const { return mouseableArea.contains(where); }

    virtual CMouseEventResult onMouseDown(CPoint where, Buttons buttons);
    /// Comes with a button only during a drag that this view took.
    virtual CMouseEventResult onMouseMoved(CPoint where, Buttons buttons);
    /// Ends every drag, also one cut short by lost capture, removal or closing; `where` is then the last
    /// point and `buttons` is 0.
    virtual CMouseEventResult onMouseUp(CPoint where, Buttons buttons);
    /// These two come in pairs, to the deepest view, and never during a drag.
    virtual CMouseEventResult onMouseEntered(CPoint where, Buttons buttons);
    virtual CMouseEventResult onMouseExited(CPoint where, Buttons buttons);
    /// False offers the wheel to the views beneath. Containers call the form with an axis, which hands the
    /// vertical wheel to the other.
    virtual bool onWheel(CPoint where, float distance, Buttons buttons);
    virtual bool onWheel(CPoint where, CMouseWheelAxis axis, float distance, Buttons buttons);

    /// Above 0 if the key was used.
    virtual int onKeyDown(const VstKeyCode& key);
    virtual int onKeyUp(const VstKeyCode& key);

    /// Makes this the frame's focus view; a menu or a text then opens its popup or field.
    virtual void takeFocus();
    /// Called by the frame, whose focus view this has already ceased to be.
    virtual void looseFocus() {}
    bool hasFocus() const;

private:
    friend class CFrame;

    enum class Membership { kNew, kAttached, kRemoved };

    CRect viewSize;
    CRect mouseableArea;
    SharedBitmap backgroundBitmap;
    CViewContainer* parentView = nullptr;
    CFrame* parentFrame = nullptr;
    Membership membership = Membership::kNew;
    bool visible = true;
    bool transparent = false;
    bool mouseEnabled = true;
    bool dirty = false;
};

} // namespace kelvanor
