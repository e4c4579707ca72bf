/*
 * Changes an insert from the test thread while its audio keeps rendering, waiting for fresh frames
 * after most changes, and expects no faults once the audio is stopped.
 */
#include "system/validation/Insert.h"

#include <gtest/gtest.h>

namespace kelvanor::test {
namespace {

using namespace std::chrono_literals;

class WhileAudioRuns : public testing::TestWithParam<int> {};

// The step of 2 leaves odd numbers to the neighbour, which takes the parameter plus one: a full
// run gives 0 and 2, with neighbours 1 and 3.
INSTANTIATE_TEST_SUITE_P(, WhileAudioRuns, testing::Range(0, KELVANOR_BRIEF_VALIDATION ? 1 : 4, 2));

/// So that the audio thread meets each change, however busy the machine.
void awaitAudio(Insert& insert)
{
    // Read before the message loop runs, so frames rendered during those 5 ms already count.
    const std::int64_t before = insert.audio().framesRendered();
    host::system::runMessageLoop(5ms);
    while (insert.audio().framesRendered() == before)
        std::this_thread::sleep_for(1ms);
}

TEST_P(WhileAudioRuns, ParametersStateEditorsAndNeighboursMayAllChange)
{
    constexpr double kSpeed = 2;
    const host::Library library;
    Insert insert(library, GetParam(), kSpeed);
    for (int round = 0; round < kProcessModes; ++round) {
        for (int step = 0; step < 30; ++step) {
            insert.automate();
            awaitAudio(insert);
        }
        insert.swapState();
        awaitAudio(insert);
        insert.reopenEditor();
        insert.nextMode();

        // The neighbour's scope ends inside the round, so it comes and goes before the first
        // insert is stopped.
        if (round == 1) {
            Insert neighbour(library, GetParam() + 1, kSpeed);
            awaitAudio(neighbour);
            EXPECT_EQ(neighbour.audio().stop(), kNoFaults);
        }
    }
    EXPECT_EQ(insert.audio().stop(), kNoFaults);
}

} // namespace
} // namespace kelvanor::test
