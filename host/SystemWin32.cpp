#include "host/System.h"

#include "host/Failure.h"

#include <windows.h>

#include <csignal>
#include <shellapi.h>

namespace kelvanor::host::system {

namespace {

constexpr const wchar_t* kWindowClass = L"KelvanorHost";
constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kLongestPath = 32768;

/// The window's user data is its flag for "asked to close": only its owner may destroy it.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_CLOSE)
        return DefWindowProcW(window, message, wParam, lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, 1);
    return 0;
}

/// The console belongs to the shell, which expects to find it as it was.
struct Utf8Console {
    const UINT codePage = GetConsoleOutputCP();

    Utf8Console() { SetConsoleOutputCP(CP_UTF8); }
    ~Utf8Console() { SetConsoleOutputCP(codePage); }
};

} // namespace

std::vector<std::string> startProgram(int, char**)
{
    static const Utf8Console console;

    // `main`'s own arguments have already lost whatever the ANSI code page cannot spell.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(os::utf8FromPath(wide[i]));
    LocalFree(wide);
    return arguments;
}

std::filesystem::path programFolder()
{
    std::wstring file(kLongestPath, L'\0');
    file.resize(GetModuleFileNameW(nullptr, file.data(), kLongestPath));
    return std::filesystem::path(file).parent_path();
}

bool errorsGoToTerminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

std::vector<int> endingSignals()
{
    return {SIGINT, SIGBREAK};
}

void withoutDriverChatter(const std::function<void()>& work)
{
    work();
}

void runMessageLoop(std::chrono::milliseconds duration)
{
    using Clock = std::chrono::steady_clock;
    // What is due at the end is still served, but timers that outrun the machine must not hold the loop.
    constexpr std::chrono::milliseconds kGrace{250};

    const auto end = Clock::now() + duration;
    for (;;) {
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
            if (Clock::now() > end + kGrace)
                return;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
    }
}

bool isSameName(const std::filesystem::path& one, const std::filesystem::path& other)
{
    // As NTFS does: letter by letter, through the system's own table of capitals.
    return CompareStringOrdinal(one.c_str(), -1, other.c_str(), -1, TRUE) == CSTR_EQUAL;
}

void* openModule(const std::filesystem::path& file)
{
    return LoadLibraryW(file.c_str());
}

void* findSymbol(void* module, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void closeModule(void* module)
{
    FreeLibrary(static_cast<HMODULE>(module));
}

bool isModuleLoaded(const std::filesystem::path& file)
{
    return GetModuleHandleW(file.c_str()) != nullptr;
}

bool hasScreen()
{
    return true;
}

struct Window::State {
    HWND window = nullptr;
};

Window::Window(const std::string& title) : state(std::make_unique<State>())
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass); // Fails harmlessly from the second window on.

    state->window = CreateWindowW(kWindowClass, os::pathFromUtf8(title).c_str(), kWindowStyle, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 0, 0, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!state->window)
        throw Failure("no window can be opened: is there a display?");
}

Window::~Window()
{
    DestroyWindow(state->window);
}

void* Window::handle() const
{
    return state->window;
}

void Window::resize(os::Size size)
{
    RECT frame{0, 0, size.width, size.height};
    AdjustWindowRect(&frame, kWindowStyle, FALSE);
    SetWindowPos(state->window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
}

os::Point Window::origin() const
{
    POINT corner{};
    ClientToScreen(state->window, &corner);
    return {corner.x, corner.y};
}

bool Window::wasAskedToClose() const
{
    return GetWindowLongPtrW(state->window, GWLP_USERDATA) != 0;
}

Picture Window::picture() const
{
    HWND child = GetWindow(state->window, GW_CHILD);
    RECT area{};
    if (!child || !GetClientRect(child, &area))
        return {};

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = area.right;
    format.bmiHeader.biHeight = -area.bottom; // Top row first.
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return {};

    // The child draws itself afresh, so whatever covers it on the screen stays out of the picture.
    HDC context = CreateCompatibleDC(nullptr);
    SelectObject(context, bitmap);
    SendMessageW(child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(context), PRF_CLIENT);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    Picture picture{{area.right, area.bottom}, {pixels, pixels + area.right * area.bottom}};
    DeleteDC(context);
    DeleteObject(bitmap);
    return picture;
}

} // namespace kelvanor::host::system
