#pragma once

#include "platform/protocol/Controller.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace kelvanor {

/// Gathers the parameters that changed, so that the host hears of each once however often it moved.
/// It takes a lock. [any thread but the audio thread]
class PacketDispatcher {
public:
    AAX_Result SetDirty(const std::string& id)
    {
        const std::scoped_lock lock(mutex);
        dirty.insert(id);
        return AAX_Result::kSuccess;
    }

    void Dispatch(AAX_IController& controller)
    {
        // The host may answer a packet with an update, so it is not called under the lock.
        for (const std::string& id : takeDirty())
            controller.PostPacket(id.c_str());
    }

private:
    std::set<std::string> takeDirty()
    {
        const std::scoped_lock lock(mutex);
        return std::exchange(dirty, {});
    }

    std::mutex mutex;
    std::set<std::string> dirty;
};

} // namespace kelvanor
