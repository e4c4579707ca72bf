#pragma once

// All that the host asks of the operating system: SystemWin32.cpp or SystemHeadless.cpp. [control thread]

#include "platform/os/Geometry.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvanor::host::system {

/// Readies the process for a user (UTF-8 on the console, a clock that runs by itself), and gives the
/// arguments after the program's name as UTF-8.
std::vector<std::string> startProgram(int argc, char** argv);

std::filesystem::path programFolder();
bool errorsGoToTerminal();

/// Those by which a user, a terminal or a closed pipe ends a program.
std::vector<int> endingSignals();

/// Some audio drivers print every device that they fail to open.
void withoutDriverChatter(const std::function<void()>& work);

/// Serves windows and timers. In the headless system's tests this is what moves the clock.
void runMessageLoop(std::chrono::milliseconds duration);

/// Whether two whole paths name one file, as the file system compares names: on Windows without regard to
/// case. Neither file need exist.
bool isSameName(const std::filesystem::path& one, const std::filesystem::path& other);

/// Null on failure.
void* openModule(const std::filesystem::path& file);
void* findSymbol(void* module, const char* name);
void closeModule(void* module);
bool isModuleLoaded(const std::filesystem::path& file);

/// Pixels as 0x00RRGGBB, top row first.
struct Picture {
    os::Size size;
    std::vector<std::uint32_t> pixels;
};

/// False on the headless system, whose windows nobody can see or close.
bool hasScreen();

/// A top-level window for an editor to open in.
class Window {
public:
    explicit Window(const std::string& title);
    ~Window();

    /// An HWND, or the address of an `os::headless::HostWindow`.
    void* handle() const;

    /// Shows the window, with room for a child of this size.
    void resize(os::Size size);

    /// Where the child's top left corner lies on the screen.
    os::Point origin() const;

    bool wasAskedToClose() const;

    /// What the child shows, at its own size; empty without a child.
    Picture picture() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace kelvanor::host::system
