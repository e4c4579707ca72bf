#pragma once

// What the system tests ask of the system that they run on: MachineWin32.cpp or MachineHeadless.cpp.

#include "host/System.h"
#include "platform/os/Geometry.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kelvanor::test {

/// Starts a program with UTF-8 arguments and its two outputs in files, and returns its exit code.
int runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& output, const std::filesystem::path& errors);

/// Whether any timer of this thread is running. None of them is called.
bool isAnyTimerRunning();

/// What the process holds.
struct Holdings {
    std::ptrdiff_t heapBytes = 0;
    int systemObjects = 0; ///< Windows, timers and the like, from an arbitrary zero.
};

Holdings holdings();

/// By how many bytes the heap's own caches may raise its figure though nothing leaks.
std::ptrdiff_t heapBlur();

/// With the left button, on the window's child.
void drag(const host::system::Window& window, os::Point from, os::Point to);

} // namespace kelvanor::test
