#include "platform/os/win32/FrameWindows.h"

#include "platform/os/WheelHook.h"
#include "platform/os/win32/Module.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kelvanor::os {

std::atomic<bool> mouseHookEnabled = true;

} // namespace kelvanor::os

namespace kelvanor::os::win32 {

namespace {

constexpr const wchar_t* kClassName = L"KelvanorFrame";
/// Keeps a message from later hooks and from the window that it was meant for.
constexpr LRESULT kSwallowed = -1;

/// The class cannot be unregistered while a window of it is still being destroyed, as when the host destroys
/// the parent. It then stays for the next window, or until the module is unloaded.
class WindowClass {
public:
    ~WindowClass() { remove(); }

    void add()
    {
        if (registered)
            return;
        WNDCLASSW description{};
        description.style = CS_DBLCLKS;
        description.lpfnWndProc = FrameWindowProc;
        description.hInstance = hInstance;
        description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        description.lpszClassName = kClassName;
        registered = RegisterClassW(&description) != 0;
    }

    void remove() { registered = registered && !UnregisterClassW(kClassName, hInstance); }

private:
    bool registered = false;
};

WindowClass windowClass;
std::vector<HWND> frameWindowList;
HHOOK mouseHookHandle = nullptr;

LRESULT CALLBACK MouseWheelHookProc(int code, WPARAM message, LPARAM record)
{
    if (code >= 0 && message == WM_MOUSEWHEEL) {
        const auto& mouse = *reinterpret_cast<const MOUSEHOOKSTRUCTEX*>(record);
        HWND window = WindowFromPoint(mouse.pt);
        if (std::ranges::find(frameWindowList, window) != frameWindowList.end()) {
            FrameWindowProc(window, WM_MOUSEWHEEL, static_cast<LONG>(mouse.mouseData),
                            MAKELPARAM(mouse.pt.x, mouse.pt.y));
            return kSwallowed;
        }
    }
    return CallNextHookEx(mouseHookHandle, code, message, record);
}

void unhook()
{
    if (mouseHookHandle)
        UnhookWindowsHookEx(std::exchange(mouseHookHandle, nullptr));
}

void releaseIfUnused()
{
    if (!frameWindowList.empty())
        return;
    // Whatever `mouseHookEnabled` has become meanwhile.
    unhook();
    windowClass.remove();
}

} // namespace

HWND createFrameWindow(HWND parent, void* userData)
{
    windowClass.add();
    HWND window = CreateWindowExW(0, kClassName, nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                                  0, 0, parent, nullptr, hInstance, nullptr);
    if (!window) {
        releaseIfUnused();
        return nullptr;
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(userData));
    frameWindowList.push_back(window);
    // Waiting for WM_ACTIVATE would be in vain: few hosts pass it on to a child.
    installMouseWheelHook();
    return window;
}

void destroyFrameWindow(HWND window)
{
    std::erase(frameWindowList, window);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
    releaseIfUnused();
}

void installMouseWheelHook()
{
    if (mouseHookEnabled && !mouseHookHandle)
        mouseHookHandle = SetWindowsHookExW(WH_MOUSE, MouseWheelHookProc, hInstance, GetCurrentThreadId());
}

void removeMouseWheelHook()
{
    if (mouseHookEnabled)
        unhook();
}

} // namespace kelvanor::os::win32
