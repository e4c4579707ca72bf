#pragma once

#include "platform/os/Input.h"

#include <memory>
#include <mutex>
#include <vector>

namespace kelvanor::os::headless {

class ChildWindow;
class HostWindow;

/// The windows and the pointer of the headless system. It is for the back end alone, and its lock is never
/// held across a callback. [any thread]
class Desktop {
public:
    static Desktop& instance();

    void add(HostWindow& host);
    void remove(HostWindow& host);
    /// Null unless `handle` is that of a live host window.
    HostWindow* findHost(const void* handle) const;

    /// The wheel hook comes with a window, if it is enabled, and goes with the last.
    void add(std::shared_ptr<ChildWindow> window);
    void remove(const ChildWindow& window);
    /// Oldest first.
    std::vector<std::shared_ptr<ChildWindow>> windows() const;
    bool isHookInstalled() const;

    /// In screen coordinates.
    MouseEvent pointer() const;
    void setPointer(const MouseEvent& state);
    /// The buttons go up without a window hearing of it.
    void swallowReleases();

private:
    mutable std::mutex mutex;
    std::vector<HostWindow*> hosts;
    std::vector<std::shared_ptr<ChildWindow>> children;
    MouseEvent mouse;
    bool hookInstalled = false;
};

} // namespace kelvanor::os::headless
