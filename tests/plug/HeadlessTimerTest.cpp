/*
 * Moves the headless clock by hand and watches when a change of mode or kernel length reaches the
 * latency that the host reads in initialDelay. PlugRig::set forces the rebuild, while a bare
 * setParameter leaves it to the throttle, and the tests play one against the other. Latency serves
 * as the probe because Linear Phase has one and Minimum Phase has none. Where no time may pass,
 * latencyOf asks the plug directly instead of waiting for the shared timer.
 */
#include "plug/PlugRig.h"

#include "platform/os/Clock.h"
#include "platform/os/headless/MessageLoop.h"

namespace kelvanor::test {
namespace {

using namespace std::chrono_literals;
using os::headless::advance;

class SharedTimer : public PlugTest {
protected:
    /// Ends just after a tick of every throttle, with a rebuild in Linear Phase.
    static void startTick(PlugRig& rig)
    {
        // From 230 ms this moves on 70 ms to 300; from exactly 300 it moves a full 100. As 100 is
        // a multiple of 50 and 25, the shorter throttles tick there too.
        advance(100ms - os::monotonicTime() % 100ms);
        rig.set(kMode, kModeLinearPhase);
    }

    /// The bank's own, which shows whether it has taken up a change of mode.
    static int latencyOf(Plug& plug)
    {
        plug.updateLatency();
        return plug.getAeffect()->initialDelay;
    }

    // setParameter takes 0 to 1, and mode m begins at m / 5.
    static constexpr float kMinimumPhase = int{kModeMinimumPhase} / 5.0f;
};

TEST_F(SharedTimer, TellsEachHostOnceOfANewLatencyAndStopsWithTheLastInstance)
{
    {
        std::array<PlugRig, 2> rigs;
        // A third instance that comes and goes must leave the one timer running for the two rigs.
        createPlug(nullptr);
        EXPECT_EQ(os::headless::census().timers, 1);

        for (PlugRig& rig : rigs) {
            rig.set(kMode, kModeAnaloguePhase);
            // The rebuild is done, but the host hears of its latency only once the clock moves.
            EXPECT_EQ(rig.plug.getAeffect()->initialDelay, 0);
        }
        advance(10ms);
        choose("FFT IR Len", "32k");
        rigs[1].plug.applySettings();
        advance(100ms);

        // Rig 0 has not applied the new length and keeps 4096. Rig 1 is told twice, first of its
        // mode and then of half of 32k.
        EXPECT_EQ(rigs[0].plug.getAeffect()->initialDelay, 4096);
        EXPECT_EQ(rigs[0].callsOf(audioMasterIOChanged).size(), 1u);
        EXPECT_EQ(rigs[1].plug.getAeffect()->initialDelay, 16384);
        EXPECT_EQ(rigs[1].callsOf(audioMasterIOChanged).size(), 2u);
    }
    EXPECT_EQ(os::headless::census().timers, 0);
}

TEST_F(SharedTimer, DoesARebuildThatWasPutOffAtTheThrottlesNextTick)
{
    // By then milliseconds times the rate is beyond 32 bits.
    advance(60 * 24h);

    const std::pair<std::string_view, std::chrono::milliseconds> cases[] = {
        {"Mild", 100ms}, {"Med", 50ms}, {"Intensive", 25ms}};
    for (const auto& [throttle, period] : cases) {
        choose("FFT Update throttle", throttle);
        // Made after the choice, so it starts with this throttle and needs no applySettings.
        PlugRig rig;
        startTick(rig);
        rig.plug.setParameter(kMode, kMinimumPhase);
        // One millisecond short of the next tick the old latency must still stand. The 10 ms that
        // follow cover both the rebuild and the news to the host.
        advance(period - 1ms);
        EXPECT_EQ(rig.plug.getAeffect()->initialDelay, 4096) << throttle;
        advance(10ms);
        EXPECT_EQ(rig.plug.getAeffect()->initialDelay, 0) << throttle;
    }
}

TEST_F(SharedTimer, ARebuildDoesNotWaitAfterMuchAudioOrAGesture)
{
    PlugRig rig;
    startTick(rig);
    rig.plug.processReplacing(nullptr, nullptr, 4095);
    // A negative count must neither add nor subtract: the total stays at 4095, and the single
    // frame below brings it to the 4096 that end the wait.
    rig.plug.processReplacing(nullptr, nullptr, -7);
    rig.plug.setParameter(kMode, kMinimumPhase);
    EXPECT_EQ(latencyOf(rig.plug), 4096);
    rig.plug.processReplacing(nullptr, nullptr, 1);
    rig.plug.setParameter(kMode, kMinimumPhase);
    EXPECT_EQ(latencyOf(rig.plug), 0);

    // The rebuild has started the count afresh, so this change waits again until the gesture ends.
    rig.plug.setParameter(kMode, 1);
    EXPECT_EQ(latencyOf(rig.plug), 0);
    rig.plug.endEdit(kMode);
    EXPECT_EQ(latencyOf(rig.plug), 4096);
}

// A host may load a state and render at once, with no turn of its message loop between.
TEST_F(SharedTimer, ARecallOrALoadSoundsWithoutWaitingForIt)
{
    PlugRig rig;
    startTick(rig);
    const StateChunk linear = rig.save();
    rig.plug.storeSnapshot(1);
    // Slot 1 keeps Linear Phase while the live slot 0 moves on to Minimum Phase, so every recall
    // below has to change the latency, and the clock stands still throughout.
    rig.set(kMode, kModeMinimumPhase);

    rig.plug.setParameter(kABBank, Plug::selectorValueOf(1));
    EXPECT_EQ(latencyOf(rig.plug), 4096);
    rig.plug.setParameter(kABBank, Plug::selectorValueOf(0));
    EXPECT_EQ(latencyOf(rig.plug), 0);
    ASSERT_TRUE(rig.plug.setChunk(linear, false));
    EXPECT_EQ(latencyOf(rig.plug), 4096);
}

TEST_F(SharedTimer, TheRecursiveModesFollowFortyTimesASecondWhateverTheThrottle)
{
    choose("FFT Update throttle", "Mild");
    PlugRig rig;
    startTick(rig);
    rig.set(kMode, kModeDigital);
    rig.plug.setParameter(kBand3Gain, 1);
    const auto boost = [&] { return rig.plug.getBand(3, 0)->magnitudeAt(450); };
    EXPECT_NEAR(boost(), 1, 0.01);
    // Forty times a second is every 25 ms, well inside the 100 ms of "Mild". Full gain at a Scale
    // of 18 dB is a factor of about 7.9, hence the bound of 7.
    advance(35ms);
    EXPECT_GT(boost(), 7);
}

} // namespace
} // namespace kelvanor::test
