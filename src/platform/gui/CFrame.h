#pragma once

#include "platform/gui/CViewContainer.h"
#include "platform/gui/GestureLedger.h"
#include "platform/os/Prompts.h"

#include <optional>

namespace kelvanor {

namespace os {
class Window;
}

class AEffGUIEditor;
class FrameWindow;

/// The root of a tree of views, and its window. It counts as attached from its construction.
///
/// No gesture outlives the press, wheel step, text field or view that began it: what is still open then, the
/// frame ends. [control thread]
class CFrame : public CViewContainer, public std::enable_shared_from_this<CFrame> {
public:
    /// While one exists, the frame (if it is shared) and every view that is removed from it stay alive. The
    /// frame takes one around each of its calls; take one to use it or its views after calling out from
    /// anywhere else. A null frame is allowed.
    class Hold {
    public:
        explicit Hold(CFrame* toHold);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        CFrame* frame;
        std::shared_ptr<CFrame> share;
    };

    using TextFieldHandler = std::function<void(const std::string& text, os::TextFieldEnd end)>;

    /// Opens a child of `parentWindow`. Without one the frame works unseen; without an editor its gestures
    /// go nowhere.
    CFrame(const CRect& size, void* parentWindow, AEffGUIEditor* owner);
    ~CFrame() override;

    bool isTypeOf(std::string_view name) const override;

    /// Ends the drag, the text field and all gestures, removes the views and destroys the window. A menu or
    /// dialog that is running counts as cancelled.
    void close();
    /// `close` for an editor that is being destroyed: neither it nor any listener is called again.
    void abandon();
    bool isOpen() const { return isAttached(); }
    bool isAbandoned() const { return abandoned; }
    /// Null once closed.
    AEffGUIEditor* getEditor() const { return editor; }

    CRect getSize() const { return getViewSize(); }
    void setSize(int width, int height);

    /// Repaints the dirty views and the invalid rectangles, and nothing else.
    void idle();
    bool isInIdle() const { return inIdle; }
    /// Repaints `rect` in the window at once.
    void drawRect(const CRect& rect);
    using CViewContainer::drawRect;
    void invalidRect(const CRect& rect) override;
    /// What the window shows, as of the last repaint.
    const CBitmap& getPicture() const;

    /// For a view that edits other parameters than its own tag. See `GestureLedger`.
    void beginEdit(int tag);
    void endEdit(int tag);

    CView* getFocusView() const { return focusView; }
    /// Any attached view may have the focus, also one outside the tree, until a click elsewhere.
    void setFocusView(CView* view);
    /// Keys go to the modal view, or else to the focus view.
    int onKeyDown(const VstKeyCode& key) override;
    int onKeyUp(const VstKeyCode& key) override;
    /// Turns the wheel where the pointer is now.
    bool turnWheel(float distance);

    CView* getModalView() const { return modalView; }
    /// Adds `view` on top, to get all input until it is removed. It replaces an earlier one.
    void setModalView(std::unique_ptr<CView> view);

    /// These three run a modal loop, in which the views may be removed and the frame closed. Coordinates are
    /// the frame's.
    std::optional<int> runMenu(const os::Menu& menu);
    std::optional<std::filesystem::path> runFileDialog(const os::FileDialog& dialog);
    void showAlert(const os::Alert& alert);

    /// `onEnd` is called when the user leaves the field, but not for `closeTextField`.
    void openTextField(const os::TextField& field, TextFieldHandler onEnd);
    void closeTextField();

protected:
    bool reaches(const CView& child, CPoint local) const override;

private:
    friend class CControl;
    friend class CViewContainer;
    friend class FrameWindow;

    /// Ends the drag, focus, hover and gestures of a view that is about to be removed.
    void release(const CView& view);
    void dispose(std::unique_ptr<CView> view);
    /// Outside a drag, only an open text field has reason to keep a gesture.
    void endStrayGestures();
    int sendKey(int (CView::*handler)(const VstKeyCode&), const VstKeyCode& key);
    /// The frame itself included.
    void forEachShownView(void (*visit)(CView&));
    /// Shows what has changed, for a modal loop that is about to begin. Null if the frame is closed.
    os::Window* prepareForPrompt();

    AEffGUIEditor* editor;
    GestureLedger gestures{*this};
    CView* focusView = nullptr;
    CView* modalView = nullptr;
    TextFieldHandler textFieldHandler;
    int holds = 0;
    std::vector<std::unique_ptr<CView>> disposedViews;
    bool inIdle = false;
    bool abandoned = false;
    std::unique_ptr<FrameWindow> window;
};

} // namespace kelvanor
