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
    callFromSeveralThreads();
    const Holdings before = holdings();
    for (int round = 0; round < 20; ++round)
        callFromSeveralThreads();
    const Holdings after = holdings();
    EXPECT_EQ(after.heapBytes, before.heapBytes);
    EXPECT_EQ(after.systemObjects, before.systemObjects);
}

} // namespace
} // namespace kelvanor::test
