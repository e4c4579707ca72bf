#include "support/os/WindowsCensus.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

namespace kelvanor::test {

namespace {

std::atomic<int> liveHooks = 0;

/// Past the program's own imports, which may have been redirected.
template <typename Function>
Function* systemFunction(const char* name)
{
    return reinterpret_cast<Function*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32"), name)));
}

const auto setHook = systemFunction<decltype(SetWindowsHookExW)>("SetWindowsHookExW");
const auto removeHook = systemFunction<decltype(UnhookWindowsHookEx)>("UnhookWindowsHookEx");

HHOOK WINAPI countingSetHook(int kind, HOOKPROC procedure, HINSTANCE module, DWORD thread)
{
    HHOOK hook = setHook(kind, procedure, module, thread);
    liveHooks += hook != nullptr;
    return hook;
}

BOOL WINAPI countingRemoveHook(HHOOK hook)
{
    const BOOL removed = removeHook(hook);
    liveHooks -= removed != FALSE;
    return removed;
}

template <typename Function>
void redirectImport(HMODULE module, Function* from, Function* to)
{
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IAT];
    auto** imports = reinterpret_cast<Function**>(base + table.VirtualAddress);
    DWORD protection = 0;
    VirtualProtect(imports, table.Size, PAGE_READWRITE, &protection);
    std::replace(imports, imports + table.Size / sizeof from, from, to);
    VirtualProtect(imports, table.Size, protection, &protection);
}

int windowsUnder(HWND parent)
{
    int count = 0;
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
    return {windowsUnder(GetDesktopWindow()) + windowsUnder(HWND_MESSAGE), test::gdiObjects(), liveHooks};
}

std::ostream& operator<<(std::ostream& out, const WindowsCensus& census)
{
    return out << census.windows << " windows, " << census.gdiObjects << " GDI objects, " << census.hooks
               << " hooks";
}

void watchHooksOf(const char* moduleName)
{
    HMODULE module = GetModuleHandleA(moduleName);
    redirectImport(module, setHook, countingSetHook);
    redirectImport(module, removeHook, countingRemoveHook);
}

} // namespace kelvanor::test
