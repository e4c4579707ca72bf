#include "support/RealtimeWatch.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace kelvanor::test {
namespace {

// At file scope, so that the compiler cannot drop the work done on them.
std::vector<double> samples;
std::mutex mutex;

TEST(RealtimeWatch, SeesEachPlantedOffence)
{
    EXPECT_EQ(offencesOf([] { samples.resize(100); }), (RealtimeWatch::Offences{.allocations = 1}));
    EXPECT_EQ(offencesOf([] { samples[0] = 1.0; }), kNoOffences);
    EXPECT_EQ(offencesOf([] { samples = std::vector<double>(); }), (RealtimeWatch::Offences{.frees = 1}));
    if (RealtimeWatch::seesLocks(RealtimeWatch::Code::kProgram)) {
        EXPECT_EQ(offencesOf([] { const std::scoped_lock lock(mutex); }).locks, 1);
    }
}

} // namespace
} // namespace kelvanor::test
