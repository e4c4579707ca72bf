/*
 * Runs a host window on a thread of its own, and plays the user with xdotool on the virtual
 * display. Other threads hand the window work as messages that carry a function: `send` waits for
 * it to finish, `post` does not. Each xdotool command given through the member of that name ends
 * in `settle`, so that the window's thread has taken the input before the caller goes on.
 * `received` and `dispatching` are written on the window's thread, and the waiting functions here
 * read them through `run`.
 */
#include "support/os/WineDesktop.h"

#include "support/os/MessageLoop.h"
#include "support/os/Xdotool.h"

#include <windows.h>

#include <stdexcept>

namespace kelvanor::test {

namespace {

constexpr const wchar_t* kClassName = L"KelvanorTestHost";
// Numbers from WM_APP up are left to applications, so these cannot be mistaken for messages of the
// system.
constexpr UINT kSentAction = WM_APP;
constexpr UINT kPostedAction = WM_APP + 1;
// These ticks are what `settle` counts, so its wait on an idle thread is some 30 ms at most.
constexpr UINT kTimerMilliseconds = 10;

using Action = std::function<void()>;

// The X server's numbering. Whatever is neither left nor middle becomes 3, the right button.
std::string numberOf(os::Buttons button)
{
    return button == os::kLeftButton ? "1" : button == os::kMiddleButton ? "2" : "3";
}

} // namespace

struct WineDesktop::Procedure {
    static LRESULT CALLBACK handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Null until `runWindow` has stored the pointer, so the messages sent during creation are
        // not counted.
        auto* self = reinterpret_cast<WineDesktop*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self)
            ++self->received[message];

        // A sent action still belongs to the sender, who is waiting. A posted one belongs to its
        // message, and is deleted here after it has run.
        if (message == kSentAction)
            (*reinterpret_cast<const Action*>(lParam))();
        else if (message == kPostedAction)
            (*std::unique_ptr<Action>(reinterpret_cast<Action*>(lParam)))();
        else if (message == WM_DESTROY)
            PostQuitMessage(0);
        else
            return DefWindowProcW(window, message, wParam, lParam);
        return 0;
    }
};

WineDesktop::WineDesktop(os::Size size)
{
    // Out of the way, wherever the last test left it.
    runOnVirtualDisplay({"xdotool", "mousemove", "0", "0"});
    std::promise<void> opened;
    // The thread borrows `size` and `opened` by reference, so the constructor must not return
    // before the promise is kept.
    thread = std::thread([&] { runWindow(size, opened); });
    opened.get_future().wait();
    settle();
}

WineDesktop::~WineDesktop()
{
    // The default answer to WM_CLOSE destroys the window, WM_DESTROY then posts the quit message,
    // and that ends the loop so that `join` can return. A window can only be destroyed by the
    // thread that made it, hence the message.
    PostMessageW(static_cast<HWND>(window), WM_CLOSE, 0, 0);
    thread.join();
}

void WineDesktop::runWindow(os::Size size, std::promise<void>& opened)
{
    WNDCLASSW description{};
    description.lpfnWndProc = Procedure::handle;
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    description.lpszClassName = kClassName;
    // The class outlives the window, so for a later desktop in the same process this call changes
    // nothing.
    RegisterClassW(&description);

    // A popup without a border has its client area at the window's own corner. That is why adding
    // `kOrigin` turns a point of the window into one of the screen.
    HWND host = CreateWindowExW(0, kClassName, L"Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, kOrigin.x,
                                kOrigin.y, size.width, size.height, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(host, 1, kTimerMilliseconds, nullptr);
    SetForegroundWindow(host);
    // Must come before the promise is kept, as the constructor's thread uses `window` straight
    // afterwards.
    window = host;
    opened.set_value();

    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
        TranslateMessage(&message);
        // A modal loop started by a handler runs inside this call, and so keeps the flag up until
        // it ends. Messages sent from another thread while this loop is idle are handled within
        // GetMessageW, and do not raise it.
        dispatching = true;
        DispatchMessageW(&message);
        dispatching = false;
    }
}

void WineDesktop::resize(os::Size size)
{
    SetWindowPos(static_cast<HWND>(window), nullptr, 0, 0, size.width, size.height,
                 SWP_NOMOVE | SWP_NOZORDER);
}

void WineDesktop::send(const Action& action)
{
    // The address is enough, because SendMessageW returns only after the window has handled the
    // message.
    SendMessageW(static_cast<HWND>(window), kSentAction, 0, reinterpret_cast<LPARAM>(&action));
}

void WineDesktop::post(Action action)
{
    auto posted = std::make_unique<Action>(std::move(action));
    // From here on the message owns the action, and the window procedure deletes it.
    PostMessageW(static_cast<HWND>(window), kPostedAction, 0, reinterpret_cast<LPARAM>(posted.release()));
}

bool WineDesktop::waitUntil(const std::function<bool()>& condition)
{
    // Waits in the caller's own message loop, so that the windows of the calling thread stay
    // responsive meanwhile.
    return runMessageLoopUntil([&] { return run(condition); });
}

void WineDesktop::require(const std::function<bool()>& condition, const std::string& what)
{
    if (!waitUntil(condition))
        throw std::runtime_error("waited in vain for " + what);
}

void WineDesktop::settle()
{
    // A timer's message comes only when no input is waiting. The first may have been due already, so it takes
    // more than one to be sure that Wine has since looked at the display.
    constexpr int kTicks = 3;
    const int target = timesReceived(WM_TIMER) + kTicks;
    // The high word tells what is in the queue now, the low word only what has come since the last
    // look. The queue is that of the calling thread, so this has to run on the window's.
    const auto isInputWaiting = [] { return HIWORD(GetQueueStatus(QS_KEY | QS_MOUSE)) != 0; };
    require([&] { return received[WM_TIMER] >= target && !isInputWaiting(); }, "the window's thread");
}

int WineDesktop::timesReceived(unsigned message)
{
    return run([&] { return received[message]; });
}

void WineDesktop::xdotool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "xdotool");
    runOnVirtualDisplay(arguments);
    settle();
}

void WineDesktop::moveTo(os::Point position)
{
    xdotool({"mousemove", std::to_string(kOrigin.x + position.x), std::to_string(kOrigin.y + position.y)});
}

void WineDesktop::press(os::Buttons button)
{
    xdotool({"mousedown", numberOf(button)});
}

void WineDesktop::release(os::Buttons button)
{
    xdotool({"mouseup", numberOf(button)});
}

void WineDesktop::click(os::Point position, os::Buttons button)
{
    moveTo(position);
    press(button);
    release(button);
}

void WineDesktop::doubleClick(os::Point position)
{
    moveTo(position);
    // A busy machine may hold xdotool up between the two.
    constexpr UINT kLongestAllowed = 5000;
    const UINT usual = GetDoubleClickTime();
    SetDoubleClickTime(kLongestAllowed);
    // Returns only once the window's thread has settled, so both clicks are in before the usual
    // time is restored.
    xdotool({"click", "--repeat", "2", "--delay", "1", "1"});
    SetDoubleClickTime(usual);
}

void WineDesktop::drag(os::Point from, os::Point to)
{
    // Every step settles before the next, so the window sees the press at `from` before the
    // pointer moves.
    moveTo(from);
    press();
    moveTo(to);
    release();
}

void WineDesktop::wheel(os::Point position, int notches)
{
    moveTo(position);
    // X reports the wheel as buttons, 4 for up and 5 for down. So -3 notches are three clicks of
    // button 5, and 0 only moves the pointer.
    for (int turned = 0; turned < std::abs(notches); ++turned)
        xdotool({"click", "--delay", "1", notches > 0 ? "4" : "5"});
}

void WineDesktop::waitOutPrompts()
{
    // Reading the flag does not disturb it, as long as the question reaches the window as a sent
    // message and not a posted one.
    require([&] { return !dispatching; }, "the end of a modal loop");
}

std::vector<std::uint32_t> WineDesktop::screenPixels(const os::Rect& area)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = area.width();
    format.bmiHeader.biHeight = -area.height(); // Top row first.
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // `bits` points into memory that belongs to the bitmap, so the bitmap is deleted only after
    // the colours are copied out.
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC copy = CreateCompatibleDC(nullptr);
    SelectObject(copy, bitmap);
    HDC screen = GetDC(nullptr);
    BitBlt(copy, 0, 0, area.width(), area.height(), screen, kOrigin.x + area.left, kOrigin.y + area.top,
           SRCCOPY);
    ReleaseDC(nullptr, screen);
    // Goes before the bitmap, which cannot be deleted while it is selected into a device context.
    DeleteDC(copy);

    std::vector<std::uint32_t> colours(static_cast<std::size_t>(area.width()) * area.height());
    // The top byte of a 32-bit pixel holds no colour, so it is cleared to make pixels comparable.
    // Rows of 32-bit pixels have no padding, which lets one index run through them all.
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = static_cast<const std::uint32_t*>(bits)[i] & 0xFFFFFF;
    DeleteObject(bitmap);
    return colours;
}

std::vector<std::uint32_t> WineDesktop::pixels(const os::Rect& area)
{
    // Lets waiting input be handled first, whereas `screenPixels` takes the screen just as it is.
    settle();
    return screenPixels(area);
}

} // namespace kelvanor::test
