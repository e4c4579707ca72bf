#include "system/Machine.h"

#include <gtest/gtest.h>

#include <thread>

namespace kelvanor::test {
namespace {

namespace system = host::system;

/// Other threads end while the library is loaded, and this one outlives it.
void callFromSeveralThreads()
{
    constexpr int kThreads = 4;
    void* module = system::openModule(system::programFolder() / "runtime-test.module");
    ASSERT_NE(module, nullptr);
    const auto countCall = reinterpret_cast<int (*)()>(system::findSymbol(module, "countCall"));
    {
        std::vector<std::jthread> threads(kThreads);
        for (std::jthread& thread : threads)
            thread = std::jthread(countCall);
    }
    EXPECT_EQ(countCall(), kThreads + 1);
    system::closeModule(module);
}

TEST(UnloadableRuntime, KeepsThreadsApartAndLeavesNothingBehind)
{
    constexpr int kRounds = 20;
    constexpr int kSmallestBlock = 8;
    callFromSeveralThreads();
    const Holdings before = holdings();
    for (int round = 0; round < kRounds; ++round)
        callFromSeveralThreads();
    const Holdings after = holdings();

    // The process makes an object once, whenever threads first happen to meet. A leak grows with each round.
    EXPECT_LT(after.heapBytes - before.heapBytes, kRounds * kSmallestBlock);
    EXPECT_LT(after.systemObjects - before.systemObjects, kRounds);
}

} // namespace
} // namespace kelvanor::test
