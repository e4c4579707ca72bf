// `make soak`: a busy session in real time, for as many seconds as SOAK_SECONDS says.

#include "system/Machine.h"
#include "system/validation/Insert.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <list>

namespace kelvanor::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kInserts = 8;
constexpr int kReports = 10;
constexpr auto kPause = 10ms;

/// Over the second half of the run. In the first, caches and tables are still being made on first use.
constexpr double kToleratedGrowthKiB = 512;

struct Chore {
    const char* name;
    void (Insert::*perform)();
    Clock::duration period; ///< For each insert.
    int done = 0;
};

/// Does what has become due. The inserts take turns.
void doChores(std::span<Chore> chores, std::list<Insert>& inserts, Clock::duration elapsed)
{
    for (Chore& chore : chores)
        for (; chore.done < elapsed * kInserts / chore.period; ++chore.done)
            std::invoke(chore.perform, *std::next(inserts.begin(), chore.done % kInserts));
}

/// With every insert in the first mode, and its old kernels let go, so that two readings can be compared.
double heapKiBAtRest(std::list<Insert>& inserts)
{
    constexpr auto kTwoLongBlocks = 100ms;
    for (int round = 0; round < 4; ++round) {
        for (Insert& insert : inserts) {
            insert.instance().set("Mode", processMode(0));
            insert.instance().set("HPF Frequency", round / 8.0); // Only a new design frees the last but one.
            insert.instance().takeEvents();
        }
        host::system::runMessageLoop(kTwoLongBlocks);
    }
    return static_cast<double>(holdings().heapBytes) / 1024;
}

TEST(Soak, EightInsertsStayFiniteAndDoNotGrow)
{
    const char* seconds = std::getenv("SOAK_SECONDS");
    ASSERT_TRUE(seconds && std::atoi(seconds) > 0) << "SOAK_SECONDS must be a positive number";
    const Clock::duration duration = std::chrono::seconds(std::atoi(seconds));
    host::system::startProgram(0, nullptr);

    const host::Library library;
    std::list<Insert> inserts;
    for (int number = 0; number < kInserts; ++number)
        inserts.emplace_back(library, number);

    std::array chores{Chore{"parameter changes", &Insert::automate, kPause},
                      Chore{"mode changes", &Insert::nextMode, 2s},
                      Chore{"saves and loads", &Insert::swapState, 7s},
                      Chore{"editors reopened", &Insert::reopenEditor, 11s}};
    std::vector<double> heap;
    const Clock::time_point start = Clock::now();
    for (int report = 1; report <= kReports; ++report) {
        while (Clock::now() - start < duration * report / kReports) {
            doChores(chores, inserts, Clock::now() - start);
            host::system::runMessageLoop(kPause);
        }
        heap.push_back(heapKiBAtRest(inserts));
        std::printf("%3d %%  heap %8.0f KiB, %d system objects\n", 100 * report / kReports, heap.back(),
                    holdings().systemObjects);
        std::fflush(stdout);
    }

    for (const Chore& chore : chores)
        std::printf("%d %s\n", chore.done, chore.name);
    for (Insert& insert : inserts) {
        const RenderFaults faults = insert.audio().stop();
        std::printf("%lld frames: %s\n", static_cast<long long>(insert.audio().framesRendered()),
                    testing::PrintToString(faults).c_str());
        EXPECT_EQ(faults, kNoFaults);
    }
    const double growth = heap.back() - heap[kReports / 2 - 1];
    std::printf("heap growth: %+.0f KiB since the first reading, %+.0f KiB in the second half\n",
                heap.back() - heap.front(), growth);
    EXPECT_LT(growth, kToleratedGrowthKiB);
}

} // namespace
} // namespace kelvanor::test
