// A timer without a window can be killed only by its own thread, and one that is left running calls into the
// library after it has been unloaded. So each timer hangs on a hidden window, through which any thread can
// kill it. The window's class is the system's, so that none of our code is needed to close it.

#include "platform/os/Timer.h"

#include <windows.h>

#include <algorithm>

namespace kelvanor::os {

namespace {

/// The timer's identifier is its callback's address.
void CALLBACK tick(HWND, UINT, UINT_PTR identifier, DWORD)
{
    reinterpret_cast<Timer::Callback>(identifier)();
}

} // namespace

Timer::Timer(std::chrono::milliseconds period, Callback callback) : callback(callback)
{
    HWND window =
        CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    handle = window;
    if (window)
        SetTimer(window, reinterpret_cast<UINT_PTR>(callback),
                 static_cast<UINT>(std::max(period, kShortestPeriod).count()), tick);
}

Timer::~Timer()
{
    const auto window = static_cast<HWND>(handle);
    if (!window)
        return;
    KillTimer(window, reinterpret_cast<UINT_PTR>(callback));
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        DestroyWindow(window);
    else
        PostMessageW(window, WM_CLOSE, 0, 0);
}

} // namespace kelvanor::os
