/*
 * Feeds a looping sound through an instance, block by block, from a device's callback or, when no
 * device could be started, from a thread that sleeps between blocks. Both ways lead to `play`,
 * which alone advances `framesPlayed`; that count gives the place in the loop as well as the time
 * played.
 */
#include "host/commands/Playback.h"

#include "host/System.h"

#include <RtAudio.h>

namespace kelvanor::host {

namespace {

constexpr int kBlockFrames = 512;

} // namespace

Playback::Playback(Instance& played, Sound sound) : instance(played), loop(std::move(sound))
{
    system::withoutDriverChatter([this] { openDevice(); });
    if (!device)
        pacer = std::jthread([this](const std::stop_token& stop) { keepPace(stop); });
}

// Members go in reverse order: the pacer is stopped and joined, then the device closes, and only
// then does the loop they read go.
Playback::~Playback() = default;

void Playback::openDevice()
{
    const RtAudioCallback callback = [](void* output, void*, unsigned frames, double, RtAudioStreamStatus,
                                        void* self) {
        static_cast<Playback*>(self)->play(static_cast<float*>(output), static_cast<int>(frames));
        return 0;
    };
    try {
        auto audio = std::make_unique<RtAudio>();
        audio->showWarnings(false);
        if (audio->getDeviceCount() == 0)
            return;
        RtAudio::StreamParameters output{.deviceId = audio->getDefaultOutputDevice(),
                                         .nChannels = kMostChannels};
        RtAudio::StreamOptions options;
        options.flags = RTAUDIO_NONINTERLEAVED;
        unsigned blockFrames = kBlockFrames;
        audio->openStream(&output, nullptr, RTAUDIO_FLOAT32, loop.format().sampleRate, &blockFrames, callback,
                          this, &options);
        audio->startStream();
        // Kept only once the stream has started, so any earlier failure leaves `device` null and
        // the pacer takes over.
        device = std::move(audio);
    } catch (const RtAudioError&) {
        // A device that will not play is as good as none.
    }
}

void Playback::keepPace(const std::stop_token& stop)
{
    std::vector<float> unheard(kMostChannels * kBlockFrames);
    const auto start = std::chrono::steady_clock::now();
    while (!stop.stop_requested()) {
        play(unheard.data(), kBlockFrames);
        // Measured from the start, not from the last block, so delays do not add up. At 48000 Hz
        // the first 512 frames end after about 10.7 ms.
        std::this_thread::sleep_until(start + std::chrono::duration<double>(secondsPlayed()));
    }
}

void Playback::play(float* stereo, int frames)
{
    const SoundFormat& format = loop.format();
    for (int done = 0; done < frames;) {
        const std::int64_t position = framesPlayed % format.frames;
        // A run stops at the loop's end. With 1000 frames in the loop and 800 as the position, 512
        // frames are rendered as 200 and then 312.
        const auto run = static_cast<int>(std::min<std::int64_t>(frames - done, format.frames - position));
        const std::array outputs{stereo + done, stereo + frames + done};
        instance.render(loop.channelsFrom(position).data(), outputs.data(), run);
        done += run;
        framesPlayed += run;
    }
    // The output has two channels, so a mono sound's only one is copied to the second half.
    if (format.channels == 1)
        std::copy_n(stereo, frames, stereo + frames);
}

} // namespace kelvanor::host
