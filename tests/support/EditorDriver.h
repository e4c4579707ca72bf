#pragma once

#include "platform/effect/AEffEditor.h"
#include "platform/gui/CView.h"
#include "platform/os/headless/HostWindow.h"

namespace kelvanor::test {

/// Holds an editor open in a headless window, and plays its host's timer. The user's mouse, keys and answers
/// are those of `HostWindow`; points are the frame's.
class EditorDriver : public os::headless::HostWindow {
public:
    /// `toDrive` must outlive the driver, which closes it.
    explicit EditorDriver(AEffEditor& toDrive);
    ~EditorDriver();

    void open() { editor.open(handle()); }
    /// Each tick lets a little more than a thirtieth of a second pass, and then calls the editor's idle.
    void idle(int ticks = 1);

    /// In the frame's coordinates.
    static CRect areaOf(const CView& view) { return view.getViewSize().movedBy(view.getOffsetInFrame()); }
    static CPoint centreOf(const CView& view) { return areaOf(view).centre(); }

    using HostWindow::click;
    using HostWindow::doubleClick;
    using HostWindow::wheel;
    void click(const CView& view, Buttons buttons = kLButton) { click(centreOf(view), buttons); }
    void doubleClick(const CView& view, Buttons buttons = kLButton) { doubleClick(centreOf(view), buttons); }
    void wheel(const CView& view, int notches, Buttons modifiers = 0);
    void hover(const CView& view) { mouseMove(centreOf(view)); }
    void dragBy(const CView& view, CPoint distance, Buttons buttons = kLButton);
    /// Down and up; whether the editor took it.
    bool pressKey(os::Key key, Buttons modifiers = 0);

    /// These two run an idle tick first, so that the picture is up to date. Pixels are 0x00RRGGBB.
    std::uint32_t pixelAt(CPoint point);
    os::headless::Picture pictureOf(const CRect& area);

private:
    AEffEditor& editor;
};

} // namespace kelvanor::test
