/*
 * Runs audio, edits, state loads and the timer side by side, to show that the plug stands up to
 * it. AudioThread renders on its own thread while the test changes settings from another, waiting
 * for a block between changes so that they meet running audio. Its findings are read after stop().
 * The second test creates plugs on three threads while the timer procedure runs on the test's own.
 */
#include "plug/PlugRig.h"

#include "plug/PlugInstanceList.h"
#include "support/RealtimeWatch.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

namespace kelvanor::test {
namespace {

using Threads = PlugTest;

/// Renders until it is stopped, and notes what an audio thread must never do.
class AudioThread {
public:
    static constexpr int kFrames = 300;

    // Rendering starts right here, and the plug must outlive the thread. stop() has to be called
    // before destruction, as destroying a std::thread that was not joined ends the program.
    explicit AudioThread(Plug& plug) : thread([this, &plug] { offences = offencesOf([&] { run(plug); }); }) {}

    /// Relaxed, so that waiting orders nothing that the code under test has not.
    void awaitBlock() const
    {
        // Returns once the count has moved, that is, once a block has finished since the call.
        // That block may have begun before it.
        for (const int before = blocks.load(std::memory_order_relaxed);
             blocks.load(std::memory_order_relaxed) == before;)
            std::this_thread::yield();
    }

    void stop()
    {
        stopping = true;
        // The join makes offences and allFinite, plain members written by the thread, ready to be
        // read.
        thread.join();
    }

    RealtimeWatch::Offences offences;
    bool allFinite = true;

private:
    void run(Plug& plug)
    {
        std::array<std::array<float, kFrames>, 2> audio{};
        const std::array channels{audio[0].data(), audio[1].data()};
        while (!stopping) {
            // Refilled for each block, since rendering in place overwrites it: a rising ramp on
            // the left and the same ramp falling on the right.
            for (int frame = 0; frame < kFrames; ++frame)
                audio[0][frame] = audio[1][kFrames - 1 - frame] = static_cast<float>(frame) / kFrames;
            plug.getAeffect()->processReplacing(plug.getAeffect(), channels.data(), channels.data(), kFrames);
            // Looks at the last frame of both channels; an infinity or NaN in either leaves the
            // sum not finite.
            allFinite = allFinite && std::isfinite(audio[0].back() + audio[1].back());
            blocks.fetch_add(1, std::memory_order_relaxed);
        }
    }

    std::atomic<bool> stopping = false;
    std::atomic<int> blocks = 0;
    // Declared last, so that the members above are initialised before the thread uses them.
    std::thread thread;
};

TEST_F(Threads, EverythingMayChangeWhileAudioRuns)
{
    // Neighbours differ, also from the last back to the first, so every round after the first
    // changes the length.
    constexpr std::array<std::string_view, 4> kLengths{"32k", "2k", "8k", "2k"};
    PlugRig rig(Echo::kAtOnce);
    Plug& plug = rig.plug;
    std::mt19937 random(3);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    std::vector<double> left(8192), right(8192);
    StateChunk earlier = rig.save();

    AudioThread audio(plug);
    for (int round = 0; round < 40; ++round) {
        plug.setParameter(kMode, static_cast<float>(round % 5) / 5);
        plug.setParameter(kStereoMode, static_cast<float>(below(5)) / 5);
        plug.setBypass(below(4) == 0);
        rig.edit(below(kNumParams), static_cast<float>(below(9)) / 8);
        audio.awaitBlock();

        choose("FFT IR Len", kLengths[round % kLengths.size()]);
        plug.applySettings();
        plug.setMeterPrePost(below(2) == 0);
        // Asks for a little more each round, so that no request equals an earlier one.
        plug.ensureWorkBuffers(1024 + round);
        audio.awaitBlock();

        if (round % 7 == 0) {
            // Loads the state kept the last time and keeps the present one for the next. This
            // happens in rounds 0, 7, 14 and so on, which are even and odd in turn, so the sample
            // rate alternates.
            EXPECT_TRUE(plug.setChunk(std::exchange(earlier, rig.save()), false));
            plug.setSampleRate(round % 2 == 0 ? 48000 : 96000);
            plug.resume();
        }
        plug.onTimer();
        plug.getAnalyserData(left, right);
        plug.setClipped(!plug.isClipped());
        EXPECT_TRUE(std::isfinite(plug.getMeterLevel(false) + plug.getMeterLevel(true)));
    }
    audio.stop();

    EXPECT_EQ(audio.offences, kNoOffences);
    EXPECT_TRUE(audio.allFinite);
}

TEST_F(Threads, InstancesComeAndGoOnSeveralThreadsWhileTheTimerTicks)
{
    std::atomic<int> working = 3;
    // Declared after the counter, so the threads are joined before it goes away.
    std::vector<std::jthread> threads(working);
    for (std::jthread& thread : threads) {
        thread = std::jthread([&] {
            for (int round = 0; round < 20; ++round)
                EXPECT_TRUE(createPlug(nullptr));
            --working;
        });
    }
    // Ticks until the last thread has finished its twenty rounds.
    while (working > 0) {
        plugTimerProc();
        std::this_thread::yield();
    }
}

} // namespace
} // namespace kelvanor::test
