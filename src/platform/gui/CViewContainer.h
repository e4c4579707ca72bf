#pragma once

#include "platform/gui/CView.h"

#include <memory>
#include <span>
#include <vector>

namespace kelvanor {

/// Owns views, draws them in the order in which they were added and offers them the mouse in the reverse
/// order. Without a bitmap it shows what lies beneath it. [control thread]
class CViewContainer : public CView {
public:
    using CView::CView;

    bool isTypeOf(std::string_view name) const override;

    /// Puts `view` on top and, in an attached container, attaches it at once. May be called from `attached`.
    template <typename View>
    View* addView(std::unique_ptr<View> view)
    {
        View* const added = view.get();
        adopt(std::move(view));
        return added;
    }
    /// Ends whatever the view had under way, and destroys it as soon as no call is running on the frame.
    bool removeView(CView* view);
    void removeAll();

    /// Adding or removing a view ends the span's life.
    std::span<const std::unique_ptr<CView>> getViews() const { return children; }
    int getNbViews() const { return static_cast<int>(children.size()); }
    /// Null outside the range.
    CView* getView(int index) const;
    /// The topmost child that is shown, mouse-enabled and hit at `where`, which like every point is in this
    /// container's parent's coordinates; null if there is none. With `deep`, the innermost such view.
    ///
    /// An override may name a stand-in for an empty place: it is then given the wheel, at its own centre.
    virtual CView* getViewAt(CPoint where, bool deep = false) const;

    void attached(CViewContainer* parent) override;
    void removed() override;

    void draw(CDrawContext& context) override;
    void drawRect(CDrawContext& context, const CRect& updateRect) override;
    /// Here alone, `context` and `updateRect` have their origin at the container's own top left.
    virtual void drawBackgroundRect(CDrawContext& context, const CRect& updateRect);

    /// A press on a control with the right button or a modifier goes first to its listener's
    /// `controlModifierClicked`.
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseUp(CPoint where, Buttons buttons) override;
    bool onWheel(CPoint where, float distance, Buttons buttons) override;
    bool onWheel(CPoint where, CMouseWheelAxis axis, float distance, Buttons buttons) override;

    /// The innermost view that holds the present drag, or null.
    CView* getMouseDownView() const;

protected:
    /// Whether the pointer at `local`, in this container's own coordinates, is `child`'s to take.
    virtual bool reaches(const CView& child, CPoint local) const;

private:
    void adopt(std::unique_ptr<CView> view);
    CPoint toLocal(CPoint where) const { return where - getViewSize().topLeft(); }
    /// The children that the pointer reaches, topmost first: a copy, since handlers add and remove views.
    std::vector<CView*> viewsUnder(CPoint local) const;

    std::vector<std::unique_ptr<CView>> children;
    CView* mouseDownChild = nullptr;
};

} // namespace kelvanor
