#pragma once

#include "host/Instance.h"
#include "host/commands/Sound.h"

#include <atomic>
#include <thread>

class RtAudio;

namespace kelvanor::host {

/// Loops a sound through an instance on an audio thread, for as long as it lives: the default device's
/// thread, or without a device one of its own that keeps the same pace.
class Playback {
public:
    /// `sound` has at least one frame, and the instance's rate and channels.
    Playback(Instance& played, Sound sound);
    ~Playback();

    bool isAudible() const { return device != nullptr; }

    /// [any thread]
    double secondsPlayed() const { return static_cast<double>(framesPlayed) / loop.format().sampleRate; }

private:
    void openDevice();
    void keepPace(const std::stop_token& stop);

    /// Fills two channels, one after the other. [audio thread]
    void play(float* stereo, int frames);

    Instance& instance;
    Sound loop;
    std::atomic<std::int64_t> framesPlayed = 0;
    std::unique_ptr<RtAudio> device;
    std::jthread pacer;
};

} // namespace kelvanor::host
