/*
 * Keeps the lists of host and child windows, the pointer and the state of the wheel hook behind
 * one mutex. Hosts are held as plain pointers and must be removed before they die, while children
 * are co-owned until they are removed. `windows` returns a copy, so a caller can go through it
 * while windows open and close.
 */
#include "platform/os/headless/Desktop.h"

#include "platform/os/WheelHook.h"

#include <algorithm>

namespace kelvanor::os {

std::atomic<bool> mouseHookEnabled = true;

} // namespace kelvanor::os

namespace kelvanor::os::headless {

namespace {

// Made when this library loads, so it outlives the static objects of all who use it.
Desktop desktop;

} // namespace

Desktop& Desktop::instance()
{
    return desktop;
}

void Desktop::add(HostWindow& host)
{
    const std::lock_guard lock(mutex);
    hosts.push_back(&host);
}

void Desktop::remove(HostWindow& host)
{
    const std::lock_guard lock(mutex);
    std::erase(hosts, &host);
}

HostWindow* Desktop::findHost(const void* handle) const
{
    const std::lock_guard lock(mutex);
    // Only addresses are compared, so `handle` is never dereferenced and may be null or foreign.
    const auto found = std::find(hosts.begin(), hosts.end(), handle);
    return found == hosts.end() ? nullptr : *found;
}

void Desktop::add(std::shared_ptr<ChildWindow> window)
{
    const std::lock_guard lock(mutex);
    children.push_back(std::move(window));
    // Turning the setting off later leaves an installed hook in place until the last window goes.
    hookInstalled = hookInstalled || mouseHookEnabled;
}

void Desktop::remove(const ChildWindow& window)
{
    const std::lock_guard lock(mutex);
    std::erase_if(children, [&](const auto& child) { return child.get() == &window; });
    hookInstalled = hookInstalled && !children.empty();
}

std::vector<std::shared_ptr<ChildWindow>> Desktop::windows() const
{
    const std::lock_guard lock(mutex);
    return children;
}

bool Desktop::isHookInstalled() const
{
    const std::lock_guard lock(mutex);
    return hookInstalled;
}

MouseEvent Desktop::pointer() const
{
    const std::lock_guard lock(mutex);
    return mouse;
}

void Desktop::setPointer(const MouseEvent& state)
{
    const std::lock_guard lock(mutex);
    mouse = state;
}

void Desktop::swallowReleases()
{
    const std::lock_guard lock(mutex);
    mouse.buttons &= ~kMouseButtons;
}

} // namespace kelvanor::os::headless
