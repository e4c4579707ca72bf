#pragma once

#include "Recorder.h"
#include "support/os/WineDesktop.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace kelvanor::test {

/// A recording window in a host window that is larger, so that the pointer can leave the one for the other.
class Win32Fixture : public testing::Test {
protected:
    Win32Fixture() { reopen(); }
    ~Win32Fixture() override { closeWindow(); }

    void reopen()
    {
        closeWindow();
        desktop.run([&] { recorder.open(host); });
    }
    void closeWindow()
    {
        desktop.run([&] { window.reset(); });
    }
    Events events()
    {
        return desktop.run([&] { return recorder.take(); });
    }
    /// Puts the pointer somewhere and forgets what has been heard.
    void startAt(os::Point position)
    {
        desktop.moveTo(position);
        events();
    }
    HWND child() const { return GetWindow(host, GW_CHILD); }

    WineDesktop desktop{{400, 300}};
    HWND host = static_cast<HWND>(desktop.handle());
    Recorder recorder;
    std::unique_ptr<os::Window>& window = recorder.window;
};

} // namespace kelvanor::test
