/*
 * Runs the audio side of HandOff and ReadyBank on one thread while another thread changes them.
 * The two threaded tests share whileProcessing, which paces the changes by finished blocks and
 * returns the offences noted while the blocks ran. What the blocks count is read after the audio
 * thread has been joined, so the counters can be plain ints.
 */
#include "dsp/HandOff.h"
#include "dsp/Measuring.h"
#include "support/RealtimeWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace kelvanor::test {
namespace {

/// Calls `block` over and over on a thread of its own, and `change` on this one with blocks between the
/// calls. Returns what the blocks did that they must not.
template <typename Block, typename Change>
RealtimeWatch::Offences whileProcessing(Block block, int changes, Change change)
{
    // The stricter default order of `done` hides no race, since it is written once, after the last
    // change.
    std::atomic<bool> done = false;
    std::atomic<int> blocks = 0; // Relaxed throughout, or it would order the threads and hide their races.
    RealtimeWatch::Offences offences;
    std::thread audio([&] {
        offences = offencesOf([&] {
            while (!done) {
                block();
                blocks.fetch_add(1, std::memory_order_relaxed);
            }
        });
    });
    for (int i = 0; i < changes; ++i) {
        const int before = blocks.load(std::memory_order_relaxed);
        change(i);
        // Without this wait all changes could pass before the audio thread has run a block.
        while (blocks.load(std::memory_order_relaxed) == before)
            std::this_thread::yield();
    }
    done = true;
    audio.join();
    return offences;
}

TEST(HandOff, GivesTheNewestValueOnceAndFreesOldOnesWhenSending)
{
    HandOff<std::shared_ptr<int>> handOff(std::make_shared<int>(1));
    // Watches the first value without keeping it alive.
    const std::weak_ptr first = handOff.current();
    EXPECT_FALSE(handOff.take());

    handOff.send(std::make_shared<int>(2));
    handOff.send(std::make_shared<int>(3));
    EXPECT_EQ(*handOff.current(), 1);
    EXPECT_TRUE(handOff.take());
    EXPECT_FALSE(handOff.take());
    EXPECT_EQ(*handOff.current(), 3);

    // Taking 3 has retired the first value but not freed it, for that would free memory on the
    // audio thread; the next send does it.
    EXPECT_FALSE(first.expired());
    handOff.send(nullptr);
    EXPECT_TRUE(first.expired());
}

TEST(HandOff, NeverShowsAHalfWrittenOrAnOlderValue)
{
    constexpr int kBursts = 200;
    constexpr int kBurst = 100;
    HandOff<std::vector<int>> handOff(std::vector{0});
    int last = 0;
    int faults = 0;
    const auto read = [&] {
        const bool fresh = handOff.take();
        const auto [lowest, highest] = std::ranges::minmax(handOff.current());
        // A vector repeats one number, so a torn one has two: burst 2 with i = 3 sends {203, 203,
        // 203}. Numbers rise with each send, so a fresh value must exceed the last and a stale one
        // must equal it.
        faults += lowest != highest || (fresh ? lowest <= last : lowest != last);
        last = lowest;
    };
    const auto write = [&](int burst) {
        for (int i = 1; i <= kBurst; ++i)
            handOff.send(std::vector(i, burst * kBurst + i));
    };

    EXPECT_EQ(whileProcessing(read, kBursts, write), kNoOffences);
    // Takes what was sent after the last block's take, up to 199 * 100 + 100 = 20000.
    read();
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(last, kBursts * kBurst);
}

TEST(Bank, TakesEveryChangeWhileItRuns)
{
    ReadyBank bank(kModeDigital, {band(kEQHighPass, 100.0f), band(kEQBell, 1000.0f, 6.0f)});
    const Signal input = noise(256);
    Signal left = input, right = input;
    int blocks = 0;
    int wildBlocks = 0;
    const auto process = [&] {
        left = right = input;
        bank.beginBlock();
        if (++blocks % 50 == 0)
            bank.clearHistory();
        bank.stereo(left, right);
        // Negating all_of also counts a NaN as wild, since it fails every comparison.
        wildBlocks += !std::ranges::all_of(left, [](double sample) { return std::abs(sample) < 50.0; });
    };
    // The periods 3, 5, 7 and 11 share no factor, so the settings keep meeting in new
    // combinations.
    const auto change = [&](int i) {
        bank.setOrder(1 + i % kMaxOrder, 0, EQBank::kAllChannels);
        bank.setGain(6.0f * static_cast<float>(i % 3 - 1), 1, EQBank::kAllChannels);
        if (i % 7 == 0)
            bank.setFFTSize(i % 2 == 0 ? 2048 : 8192);
        if (i % 11 == 0)
            bank.setSampleRate(i % 2 == 0 ? 44100.0f : 96000.0f);
        bank.setMode(kAllModes[i / 5 % kAllModes.size()]);
    };

    EXPECT_EQ(whileProcessing(process, 200, change), kNoOffences);
    EXPECT_EQ(wildBlocks, 0);
}

} // namespace
} // namespace kelvanor::test
