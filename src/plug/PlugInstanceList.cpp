#include "plug/PlugInstanceList.h"

#include "platform/os/Timer.h"
#include "plug/PlugBase.h"

#include <algorithm>
#include <mutex>

namespace kelvanor {
namespace {

constexpr std::chrono::milliseconds kTimerPeriod{10};

struct PlugInstanceList {
    /// Recursive, because a tick calls the host, which may answer by making or destroying an instance.
    std::recursive_mutex mutex;
    std::vector<PlugBase*> instances;
    std::optional<os::Timer> timer;

    void stopPlugTimer() { timer.reset(); }

    void startPlugTimer()
    {
        if (!timer && !instances.empty())
            timer.emplace(kTimerPeriod, plugTimerProc);
    }
};

PlugInstanceList& instanceList()
{
    static PlugInstanceList list;
    return list;
}

template <typename Change>
void changeInstances(Change change)
{
    PlugInstanceList& list = instanceList();
    const std::lock_guard lock(list.mutex);
    change(list.instances);
    list.stopPlugTimer();
    list.startPlugTimer();
}

} // namespace

void registerPlugInstance(PlugBase& plug)
{
    changeInstances([&](auto& instances) { instances.push_back(&plug); });
}

void unregisterPlugInstance(PlugBase& plug)
{
    changeInstances([&](auto& instances) { std::erase(instances, &plug); });
}

void plugTimerProc()
{
    PlugInstanceList& list = instanceList();
    const std::lock_guard lock(list.mutex);
    // By index, since the list may change under the loop. An instance that this skips has the next tick.
    for (std::size_t index = 0; index < list.instances.size(); ++index) { // NOLINT(modernize-loop-convert)
        try {
            list.instances[index]->onTimer();
        } catch (const std::bad_alloc&) {
            // The old kernel plays on. Above this is the host's message loop, which nothing may be thrown at.
        }
    }
}

} // namespace kelvanor
