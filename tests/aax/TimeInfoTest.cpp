/*
 * Checks how the adapter turns the host's transport into the time info that the plug-in reads. A
 * fake transport with fixed positions goes into render through the algorithm context, and the test
 * switches it off and on between renders. The context holds pointers to the test's variables, so a
 * change to one of them shows at the next render.
 */
#include "aax/AAXWrap_AlgorithmContext.h"
#include "aax/AAXWrap_Parameters.h"

#include <gtest/gtest.h>

namespace kelvanor::test {
namespace {

struct Song final : AAX_IMIDINode, AAX_ITransport {
    AAX_ITransport* GetTransport() noexcept override { return exists ? this : nullptr; }
    double GetCurrentTempo() noexcept override { return 132; }
    bool IsTransportPlaying() noexcept override { return running; }
    std::int64_t GetCurrentTickPosition() noexcept override { return 1440000; }
    std::int64_t GetCurrentNativeSampleLocation() noexcept override { return 777; }

    void GetCurrentMeter(std::int32_t& numerator, std::int32_t& denominator) noexcept override
    {
        numerator = 7;
        denominator = 8;
    }

    void GetCurrentLoopPosition(bool& looping, std::int64_t& startTick,
                                std::int64_t& endTick) noexcept override
    {
        // Follows the same switch as playing, so one change clears both flags.
        looping = running;
        startTick = 480000;
        endTick = 3840000;
    }

    bool exists = true;
    bool running = true;
};

// No host can see this, since the equaliser never asks for the time.
TEST(TimeInfo, FollowsTheHostsTransportWhileThereIsOne)
{
    Song song;
    const std::int32_t frames = 0;
    const float sampleRate = 96000;
    std::int64_t clock = 5;
    const AAXWrap_AlgorithmContext context{nullptr, nullptr, &frames, &sampleRate, &clock,
                                           nullptr, &song,   nullptr, nullptr,     nullptr};
    AAXWrap_Parameters adapter;
    // Bound once, so later renders have to write to this same structure.
    const VstTimeInfo& time = *adapter.getPlug().getTimeInfo();

    adapter.render(context);
    EXPECT_EQ(std::tuple(time.sampleRate, time.nanoSeconds, time.samplePos, time.tempo),
              std::tuple(96000, 5, 777, 132));
    // The expected beats come from 960000 ticks to a quarter note: 1440000 ticks are 1.5, and the
    // loop runs from 0.5 to 4.
    EXPECT_EQ(std::tuple(time.ppqPos, time.cycleStartPos, time.cycleEndPos), std::tuple(1.5, 0.5, 4));
    EXPECT_EQ(std::tuple(time.timeSigNumerator, time.timeSigDenominator, time.flags),
              std::tuple(7, 8, 0x3706));

    song.running = false;
    song.exists = false;
    clock = 6;
    adapter.render(context);
    // Without a transport the clock still advances, but the flags keep their last state although
    // running is now false.
    EXPECT_EQ(std::tuple(time.nanoSeconds, time.flags), std::tuple(6, 0x3706));

    song.exists = true;
    adapter.render(context);
    // The transport is back but stopped, so the two low bits for playing and looping go out and
    // the others stay.
    EXPECT_EQ(time.flags, 0x3700);
}

} // namespace
} // namespace kelvanor::test
