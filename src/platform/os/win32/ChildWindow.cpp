#include "platform/os/win32/ChildWindow.h"

#include "platform/os/Cursor.h"
#include "platform/os/win32/FrameWindows.h"
#include "platform/os/win32/InputMessages.h"
#include "platform/os/win32/PopupMenu.h"

#include <windowsx.h>

#include <span>
#include <utility>

namespace kelvanor::os {

std::shared_ptr<WindowPeer> WindowPeer::create(void* parent, Size size, WindowDelegate& delegate)
{
    auto window = std::make_shared<win32::ChildWindow>();
    window->open(static_cast<HWND>(parent), size, delegate);
    return window;
}

} // namespace kelvanor::os

namespace kelvanor::os::win32 {

namespace {

/// A bit that key messages leave unused. It marks those that have been to the parent, which may hand them
/// back.
constexpr LPARAM kPassedOn = 1 << 26;

Rect rectOf(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

/// Separately, since a meter on the right and a label on the left have most of the window between them.
std::vector<Rect> invalidAreas(HWND window)
{
    // Beyond this many, painting what lies between them is the cheaper way.
    constexpr std::size_t kMaxAreas = 32;
    struct {
        RGNDATAHEADER header;
        RECT rects[kMaxAreas];
    } data{};

    const GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    GetUpdateRgn(window, region.get(), FALSE);
    if (!GetRegionData(region.get(), sizeof data, reinterpret_cast<RGNDATA*>(&data))) {
        data.header.nCount = 1;
        GetUpdateRect(window, &data.rects[0], FALSE);
    }
    std::vector<Rect> areas;
    for (const RECT& rect : std::span(data.rects, data.header.nCount))
        areas.push_back(rectOf(rect));
    return areas;
}

} // namespace

LRESULT CALLBACK FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto* child = reinterpret_cast<ChildWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        const auto held = child->shared_from_this();
        if (const auto answer = child->handle(message, wParam, lParam))
            return *answer;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void ChildWindow::open(HWND parent, Size size, WindowDelegate& listener)
{
    window = createFrameWindow(parent, this);
    if (window)
        attach(listener, size);
}

void ChildWindow::destroy()
{
    if (menuOpen)
        EndMenu();
    dialogs.cancel();
    edit.reset();
    destroyFrameWindow(std::exchange(window, nullptr));
}

std::optional<LRESULT> ChildWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Painting covers every pixel, and erasing first is what flickers.
        return TRUE;
    case WM_PAINT:
        paintInvalid();
        return 0;
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam), Rect::of(size()));
        return 0;
    case WM_CTLCOLOREDIT:
        if (edit)
            return reinterpret_cast<LRESULT>(edit->applyColours(reinterpret_cast<HDC>(wParam)));
        return std::nullopt;
    case WM_ACTIVATE:
        LOWORD(wParam) == WA_INACTIVE ? removeMouseWheelHook() : installMouseWheelHook();
        return std::nullopt;
    case WM_DESTROY:
        // The host is destroying the parent without having closed us.
        close();
        return 0;
    default:
        return handleInput(message, wParam, lParam) ? std::optional<LRESULT>(0) : std::nullopt;
    }
}

bool ChildWindow::handleInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE: {
        TRACKMOUSEEVENT tracking{sizeof tracking, TME_LEAVE, window, 0};
        TrackMouseEvent(&tracking);
        reportMove(mouseEventOf(wParam, lParam));
        return true;
    }
    case WM_MOUSELEAVE:
        reportLeave();
        return true;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != window)
            reportCaptureLost();
        return true;
    case WM_MOUSEWHEEL:
        handleWheel(wParam, lParam);
        return true;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        return handleKey(message, wParam, lParam);
    default:
        return handleButton(message, mouseEventOf(wParam, lParam));
    }
}

bool ChildWindow::handleButton(UINT message, const MouseEvent& event)
{
    const auto change = buttonChangeOf(message);
    if (!change)
        return false;
    if (change->pressed) {
        SetFocus(window);
        const Buttons buttons = event.buttons | change->button | (change->doubleClick ? kDoubleClick : 0);
        reportPress(change->button, {event.position, buttons});
    } else {
        reportRelease(change->button, event);
    }
    return true;
}

void ChildWindow::handleWheel(WPARAM wParam, LPARAM lParam)
{
    const Point position = fromScreen({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (Rect::of(size()).contains(position) || isDragging()) {
        reportWheel({position, heldButtons()}, GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
    } else if (!std::exchange(passingWheelOn, true)) {
        // With the focus we are also sent turns that were meant for the host, which may hand them back.
        DefWindowProcW(window, WM_MOUSEWHEEL, wParam, lParam);
        passingWheelOn = false;
    }
}

bool ChildWindow::handleKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto event = keyEventOf(wParam);
    if ((event && reportKey(*event, message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) || !isOpen())
        return true;
    if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP)
        return false;
    // A click gave us the focus, and the host's space bar must go on working.
    if (!(lParam & kPassedOn))
        PostMessageW(GetParent(window), message, wParam, lParam | kPassedOn);
    return true;
}

void ChildWindow::paintInvalid()
{
    const std::vector<Rect> areas = invalidAreas(window);
    HWND painted = window;
    PAINTSTRUCT painting;
    HDC context = BeginPaint(painted, &painting);
    for (const Rect& area : areas)
        paint(context, area);
    EndPaint(painted, &painting);
}

void ChildWindow::paint(HDC context, const Rect& area)
{
    const FrameBuffer buffer = reportPaint(area);
    const Rect visible = area.intersection(Rect::of(buffer.size));
    if (visible.empty())
        return;

    // The bitmap is just the area's rows, which avoids the system's counting of rows from the bottom.
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = buffer.size.width;
    format.bmiHeader.biHeight = -visible.height();
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    const std::uint32_t* rows = buffer.pixels + static_cast<std::size_t>(visible.top) * buffer.size.width;
    SetDIBitsToDevice(context, visible.left, visible.top, visible.width(), visible.height(), visible.left, 0,
                      0, visible.height(), rows, &format, DIB_RGB_COLORS);
}

void ChildWindow::resize()
{
    SetWindowPos(window, nullptr, 0, 0, size().width, size().height,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

void ChildWindow::invalidate(const Rect& area)
{
    const RECT rect{area.left, area.top, area.right, area.bottom};
    // Without a window, the system would invalidate the whole screen.
    if (window)
        InvalidateRect(window, &rect, FALSE);
}

void ChildWindow::paintNow()
{
    UpdateWindow(window);
}

void ChildWindow::setCapture(bool captured)
{
    if (captured)
        SetCapture(window);
    else if (GetCapture() == window)
        ReleaseCapture();
}

Point ChildWindow::fromScreen(Point position) const
{
    POINT point{position.x, position.y};
    ScreenToClient(window, &point);
    return {point.x, point.y};
}

MouseEvent ChildWindow::mouseState() const
{
    return {fromScreen(cursorPosition()), heldButtons()};
}

std::optional<int> ChildWindow::runMenu(const Menu& menu)
{
    if (std::exchange(menuOpen, true))
        return std::nullopt;
    const auto index = runPopupMenu(window, menu);
    menuOpen = false;
    return isOpen() ? index : std::nullopt;
}

std::optional<std::filesystem::path> ChildWindow::runFileDialog(const FileDialog& dialog)
{
    const auto path = dialogs.runFileDialog(window, dialog);
    return isOpen() ? path : std::nullopt;
}

void ChildWindow::runAlert(const Alert& alert)
{
    dialogs.runAlert(window, alert);
}

void ChildWindow::openTextField(const TextField& field)
{
    edit = std::make_unique<EditControl>(*this, window, field);
    edit->focus();
}

std::optional<std::string> ChildWindow::closeTextField()
{
    const auto closing = std::move(edit);
    return closing ? std::optional(closing->text()) : std::nullopt;
}

} // namespace kelvanor::os::win32
