#include "system/validation/AudioThread.h"

#include <chrono>

namespace kelvanor::test {

namespace {

constexpr int kLongestBlock = 2048;

} // namespace

AudioThread::AudioThread(host::Instance& instance, unsigned seed, double speed)
    : renderer(instance),
      noise(noiseFor(instance, kLongestBlock, seed)),
      thread([this, seed, speed](const std::stop_token& token) {
          run(token, Random(seed), speed * noise.format().sampleRate);
      })
{}

RenderFaults AudioThread::stop()
{
    thread.request_stop();
    thread.join();
    return renderer.faults();
}

void AudioThread::run(const std::stop_token& token, Random random, double framesPerSecond)
{
    const auto start = std::chrono::steady_clock::now();
    host::Sound block = noise;
    for (std::int64_t done = 0; !token.stop_requested();) {
        const int frames = randomBlockLength(random, kLongestBlock);
        for (int channel = 0; channel < noise.format().channels; ++channel)
            std::copy_n(noise.channel(channel) + random() % (kLongestBlock - frames + 1), frames,
                        block.channel(channel));
        renderer.inPlace = random() % 2 == 0;
        renderer.render(block, 0, frames);

        done += frames;
        rendered.store(done, std::memory_order_relaxed);
        std::this_thread::sleep_until(start + std::chrono::duration<double>(done / framesPerSecond));
    }
}

} // namespace kelvanor::test
