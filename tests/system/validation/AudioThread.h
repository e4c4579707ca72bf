#pragma once

#include "system/validation/CheckedRenderer.h"

#include <atomic>
#include <thread>

namespace kelvanor::test {

/// Sends noise through an instance in blocks of random length, in place or not. [control thread]
class AudioThread {
public:
    /// It keeps to `speed` times real time, as far as the machine allows.
    AudioThread(host::Instance& instance, unsigned seed, double speed = 1);

    std::int64_t framesRendered() const { return rendered.load(std::memory_order_relaxed); }

    RenderFaults stop();

private:
    void run(const std::stop_token& token, Random random, double framesPerSecond);

    CheckedRenderer renderer;
    const host::Sound noise;
    std::atomic<std::int64_t> rendered = 0; ///< Relaxed: a stronger order would hide the plug-in's races.
    std::jthread thread;
};

} // namespace kelvanor::test
