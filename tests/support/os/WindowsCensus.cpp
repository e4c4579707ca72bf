/*
 * Counts windows and GDI objects by asking the system at that moment, but keeps a running tally of
 * hooks, fed by the redirected imports of watched modules. A module must therefore be watched
 * before it sets the hooks that are to be counted.
 */
#include "support/os/WindowsCensus.h"

#include "support/os/WindowsImports.h"

#include <windows.h>

#include <atomic>

namespace kelvanor::test {

namespace {

std::atomic<int> liveHooks = 0;

// Looked up rather than imported: once the program's own imports are redirected, a plain call from
// the counting functions would lead back to them.
const auto setHook = systemFunction<decltype(SetWindowsHookExW)>("user32", "SetWindowsHookExW");
const auto removeHook = systemFunction<decltype(UnhookWindowsHookEx)>("user32", "UnhookWindowsHookEx");

HHOOK WINAPI countingSetHook(int kind, HOOKPROC procedure, HINSTANCE module, DWORD thread)
{
    HHOOK hook = setHook(kind, procedure, module, thread);
    // Only a hook that was really set counts, and below only one that was really removed.
    liveHooks += hook != nullptr;
    return hook;
}

BOOL WINAPI countingRemoveHook(HHOOK hook)
{
    const BOOL removed = removeHook(hook);
    liveHooks -= removed != FALSE;
    return removed;
}

int windowsUnder(HWND parent)
{
    int count = 0;
    // Each search resumes after the last window found. A window of this thread counts as one plus
    // those under it, so one with two children gives 3.
    for (HWND window = nullptr; (window = FindWindowExW(parent, window, nullptr, nullptr));)
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
            count += 1 + windowsUnder(window);
    return count;
}

/// Wine's GetGuiResources always answers 0, but it takes the bare index of an object for its handle.
int gdiObjects()
{
    int count = 0;
    for (UINT_PTR index = 1; index <= MAXWORD; ++index)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count;
}

} // namespace

WindowsCensus WindowsCensus::take()
{
    // Message-only windows are not under the desktop, so they need a search of their own. Inside
    // this struct the plain name `gdiObjects` would mean the member.
    return {windowsUnder(GetDesktopWindow()) + windowsUnder(HWND_MESSAGE), test::gdiObjects(), liveHooks};
}

std::ostream& operator<<(std::ostream& out, const WindowsCensus& census)
{
    return out << census.windows << " windows, " << census.gdiObjects << " GDI objects, " << census.hooks
               << " hooks";
}

void watchHooksOf(const char* moduleName)
{
    redirectImport(moduleName, setHook, countingSetHook);
    redirectImport(moduleName, removeHook, countingRemoveHook);
}

} // namespace kelvanor::test
