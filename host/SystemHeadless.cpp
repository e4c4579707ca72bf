/*
 * Serves the host's system calls on Linux without a display. Time and windows come from the
 * headless platform layer, where running the message loop means advancing its clock. Modules are
 * loaded through `dlopen`, and windows take no size and are never asked to close.
 */
#include "host/System.h"

#include "platform/os/headless/HostWindow.h"
#include "platform/os/headless/MessageLoop.h"

#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace kelvanor::host::system {

std::vector<std::string> startProgram(int argc, char** argv)
{
    os::headless::setRealTime(true);
    // `min` keeps the range valid when `argc` is 0 and there is no program name to skip.
    return {argv + std::min(argc, 1), argv + argc};
}

std::filesystem::path programFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

bool errorsGoToTerminal()
{
    return isatty(STDERR_FILENO) != 0;
}

std::vector<int> endingSignals()
{
    return {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
}

void withoutDriverChatter(const std::function<void()>& work)
{
    // Restores standard error in its destructor, so that it comes back even if `work` throws. It
    // redirects the descriptor itself, which also catches output from C libraries.
    struct Muffler {
        const int errors = dup(STDERR_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY);

        Muffler() { dup2(nowhere, STDERR_FILENO); }
        ~Muffler()
        {
            // Must come before `errors` is closed, since that is the only copy of the old target.
            dup2(errors, STDERR_FILENO);
            close(errors);
            close(nowhere);
        }
    };
    const Muffler muffler;
    work();
}

void runMessageLoop(std::chrono::milliseconds duration)
{
    os::headless::advance(duration);
}

bool isSameName(const std::filesystem::path& one, const std::filesystem::path& other)
{
    // Compares byte by byte, so names that differ in case are different files.
    return one.native() == other.native();
}

void* openModule(const std::filesystem::path& file)
{
    // `RTLD_NOW` makes a library with unresolved symbols fail here, not at a later call, and
    // `RTLD_LOCAL` keeps its symbols from libraries loaded afterwards.
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* findSymbol(void* module, const char* name)
{
    return dlsym(module, name);
}

void closeModule(void* module)
{
    dlclose(module);
}

bool isModuleLoaded(const std::filesystem::path& file)
{
    // `RTLD_NOLOAD` loads nothing, but a hit still adds a reference, which has to be given back.
    void* module = dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (module)
        dlclose(module);
    return module != nullptr;
}

bool hasScreen()
{
    return false;
}

struct Window::State {
    os::headless::HostWindow window;
};

Window::Window(const std::string&) : state(std::make_unique<State>()) {}

Window::~Window() = default;

void* Window::handle() const
{
    return state->window.handle();
}

void Window::resize(os::Size)
{
    // A headless window holds a child of any size.
}

os::Point Window::origin() const
{
    return os::headless::HostWindow::kOrigin;
}

bool Window::wasAskedToClose() const
{
    return false;
}

Picture Window::picture() const
{
    // Without a child the picture is empty, with no pixels.
    if (!state->window.hasChild())
        return {};
    auto [size, pixels] = state->window.picture();
    return {size, std::move(pixels)};
}

} // namespace kelvanor::host::system
