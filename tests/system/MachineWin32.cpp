#include "system/Machine.h"

#include "platform/os/Files.h"
#include "support/os/WindowsCensus.h"

#include <windows.h>

#include <malloc.h>

namespace kelvanor::test {

namespace {

constexpr const char* kLibraryName = "Kelvanor.aaxplugin";

/// As in any workstation. Otherwise each load of the plug-in would spend most of its time loading these.
[[maybe_unused]] const bool kSystemStaysLoaded = LoadLibraryW(L"comdlg32.dll") && LoadLibraryW(L"ole32.dll");

HANDLE createInheritable(const std::filesystem::path& file)
{
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    return CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable, CREATE_ALWAYS, 0, nullptr);
}

int countFreeSlots(DWORD (*take)(), BOOL (*giveBack)(DWORD))
{
    std::vector<DWORD> free;
    for (DWORD slot = 0; (slot = take()) != TLS_OUT_OF_INDEXES;)
        free.push_back(slot);
    for (const DWORD slot : free)
        giveBack(slot);
    return static_cast<int>(free.size());
}

/// Wine does not answer `GetProcessHandleCount`. Handles are small multiples of four.
int countKernelHandles()
{
    constexpr std::uintptr_t kBeyondAny = 8192;
    int count = 0;
    DWORD flags = 0;
    for (std::uintptr_t handle = 4; handle < kBeyondAny; handle += 4)
        count += GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags) ? 1 : 0;
    return count;
}

} // namespace

int runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& output, const std::filesystem::path& errors)
{
    std::wstring line = L'"' + program.native() + L'"';
    for (const std::string& argument : arguments)
        line.append(L" \"").append(os::pathFromUtf8(argument).native()).append(L"\"");

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = createInheritable(output);
    startup.hStdError = createInheritable(errors);
    PROCESS_INFORMATION child{};
    auto exitCode = static_cast<DWORD>(-1);
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child)) {
        WaitForSingleObject(child.hProcess, INFINITE);
        GetExitCodeProcess(child.hProcess, &exitCode);
        CloseHandle(child.hProcess);
        CloseHandle(child.hThread);
    }
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
    return static_cast<int>(exitCode);
}

bool isAnyTimerRunning()
{
    constexpr DWORD kLongerThanAnyPeriod = 50;
    Sleep(kLongerThanAnyPeriod);
    MSG message;
    return PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE) != 0;
}

Holdings holdings()
{
    Holdings held;
    for (_HEAPINFO block{}; _heapwalk(&block) == _HEAPOK;)
        held.heapBytes += block._useflag == _USEDENTRY ? static_cast<std::ptrdiff_t>(block._size) : 0;
    if (GetModuleHandleA(kLibraryName))
        watchHooksOf(kLibraryName);
    const auto census = WindowsCensus::take();
    const int freeSlots =
        countFreeSlots(TlsAlloc, TlsFree) + countFreeSlots([] { return FlsAlloc(nullptr); }, FlsFree);
    held.systemObjects = census.windows + census.gdiObjects + census.hooks + countKernelHandles() - freeSlots;
    return held;
}

std::ptrdiff_t heapBlur()
{
    return 0;
}

void drag(const host::system::Window& window, os::Point from, os::Point to)
{
    HWND child = GetWindow(static_cast<HWND>(window.handle()), GW_CHILD);
    SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    if (to != from)
        SendMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    SendMessageW(child, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

} // namespace kelvanor::test
