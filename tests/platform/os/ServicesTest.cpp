// What both back ends must do alike.

#include "LoadedModule.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "platform/os/Registry.h"
#include "platform/os/Resources.h"
#include "platform/os/Timer.h"
#include "support/ScratchFolder.h"
#include "support/os/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace kelvanor::test {
namespace {

using namespace os;
using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view kKey = "SOFTWARE\\Tarnwick Tests\\Registry";
/// Characters of two, three and four bytes.
const std::string kForeign = "Bj\u00f6rk \u97f3\u697d \U0001f3b5";

// Counts the direct entries only; a default directory iterator marks the end.
std::ptrdiff_t entriesIn(const ScratchFolder& folder)
{
    return std::distance(std::filesystem::directory_iterator(folder.path()), {});
}

TEST(Registry, MakesItsKeyAndKeepsTheLatestText)
{
    // Removes what an earlier run may have left. Success is expected even when there is no such
    // key.
    ASSERT_TRUE(removeRegistryKey(kKey));
    EXPECT_EQ(readRegistryText(kKey, "value", 100), std::nullopt);
    // Each text replaces the one before. The empty text comes last and must read back as an empty
    // string, not as a missing value.
    for (const std::string& text : {std::string(99, 'x'), kForeign, std::string()}) {
        ASSERT_TRUE(writeRegistryText(kKey, "value", text));
        EXPECT_EQ(readRegistryText(kKey, "value", 100), text);
    }
    EXPECT_EQ(readRegistryText(kKey, "other", 100), std::nullopt);

    EXPECT_TRUE(removeRegistryKey(kKey));
    EXPECT_EQ(readRegistryText(kKey, "value", 100), std::nullopt);
}

TEST(Registry, ReadsUpToANulAndNeverCutsTextShort)
{
    ASSERT_TRUE(writeRegistryText(kKey, "value", kForeign));
    // The limit counts the closing NUL. The foreign text has 18 bytes, so 19 is just enough, while
    // 18 must give no answer instead of a shortened one.
    EXPECT_EQ(readRegistryText(kKey, "value", kForeign.size() + 1), kForeign);
    for (const std::size_t limit : {kForeign.size(), std::size_t{3}, std::size_t{0}})
        EXPECT_EQ(readRegistryText(kKey, "value", limit), std::nullopt) << limit;

    // The explicit length of 5 carries the NUL and "cd" into the call; without it the text would
    // already end after "ab".
    ASSERT_TRUE(writeRegistryText(kKey, "value", {"ab\0cd", 5}));
    EXPECT_EQ(readRegistryText(kKey, "value", 100), "ab");
    EXPECT_TRUE(removeRegistryKey(kKey));
}

TEST(Files, ReplacesAFileWithAForeignNameAndLeavesNothingElse)
{
    const ScratchFolder folder;
    const auto path = folder / pathFromUtf8(kForeign);
    // The contents get shorter, so a leftover tail of the old file would show. Line ends and 0x1a
    // would be changed by a stream in text mode, and the empty file must not be taken for a failed
    // read.
    for (const Bytes& bytes : {Bytes(100000, 7), Bytes{'\r', '\n', 0x1a, 0, '\n'}, Bytes{}}) {
        ASSERT_TRUE(writeFile(path, bytes));
        EXPECT_EQ(readFile(path, bytes.size()), bytes);
    }
    // A temporary file left beside the result would make this 2.
    ASSERT_EQ(entriesIn(folder), 1);
    EXPECT_EQ(utf8FromPath(std::filesystem::directory_iterator(folder.path())->path().filename()), kForeign);
    // 0xff never occurs in UTF-8 and 0xc3 lacks its second byte, yet the conversion must still
    // give some path.
    EXPECT_FALSE(pathFromUtf8("broken \xff\xc3").empty());
}

TEST(Files, OutwaitsAReaderThatHoldsTheOldFileForAMoment)
{
    const ScratchFolder folder;
    ASSERT_TRUE(writeFile(folder / "file", Bytes{1}));
    // The capture opens the file on this thread, so it is surely held when the write below begins.
    // The thread is declared after the folder and therefore joins before the folder goes.
    const std::jthread scanner([reading = std::ifstream(folder / "file")]() mutable {
        std::this_thread::sleep_for(100ms);
        reading.close();
    });
    EXPECT_TRUE(writeFile(folder / "file", Bytes{2}));
    EXPECT_EQ(readFile(folder / "file", 1), Bytes{2});
}

TEST(Files, RefusesWhatItCannotReadOrWriteWhole)
{
    const ScratchFolder folder;
    const Bytes bytes{1, 2, 3};
    ASSERT_TRUE(makeFolder(folder / "a" / "b"));
    // A folder that exists already counts as success.
    ASSERT_TRUE(makeFolder(folder / "a" / "b"));
    ASSERT_TRUE(writeFile(folder / "file", bytes));

    EXPECT_EQ(readFile(folder / "file", 2), std::nullopt);
    EXPECT_EQ(readFile(folder / "missing", 100), std::nullopt);
    EXPECT_EQ(readFile(folder / "a", 100000), std::nullopt);
    EXPECT_FALSE(writeFile(folder / "missing" / "file", bytes));
    EXPECT_FALSE(writeFile(folder / "a", bytes));
    EXPECT_FALSE(makeFolder(folder / "file"));
    // Just "a" and "file": the refused calls left nothing of their own.
    EXPECT_EQ(entriesIn(folder), 2);
}

TEST(Resources, AreFoundByNameOrIdAndTypeInAnyCase)
{
    EXPECT_EQ(findTextResource("SAMPLE", "json"), R"({"greeting": "hello"})");
    EXPECT_EQ(findTextResource("Page", "XML"), "<ui/>");
    const auto bitmap = findResource(42, "png");
    EXPECT_EQ(Bytes(bitmap.begin(), bitmap.end()), (Bytes{'a', 0, 0xff, 'z'}));

    EXPECT_TRUE(findResource("sample", "xml").empty());
    EXPECT_TRUE(findResource("sam", "json").empty());
    // 42 + 65536 has the same low 16 bits as 42, so an id cut to 16 bits would wrongly find the
    // bitmap.
    for (const int id : {4, 0, -1, 42 + 65536})
        EXPECT_TRUE(findResource(id, "png").empty()) << id;
}

TEST(Module, HasItsOwnResourcesSharesTheMessageLoopAndUnloads)
{
    // The second round expects a count of 0 again, which holds only if the first unloading really
    // discarded the module's variables.
    for (int round = 0; round < 2; ++round) {
        {
            const LoadedModule module;
            std::string sample;
            module.function<void(std::string&)>("readSample")(sample);
            EXPECT_EQ(sample, R"("in the module")");

            auto& countTicks = module.function<int()>("countTicks");
            EXPECT_EQ(countTicks(), 0);
            EXPECT_TRUE(runMessageLoopUntil([&] { return countTicks() > 0; }));
        }
        // A timer that was left would now call into nothing.
        runMessageLoopFor(40ms);
    }
}

// The members are static so that callbacks without captures can reach them. They outlive each
// test, so the constructor clears the count and the destructor stops the timer.
class TimerTest : public testing::Test {
protected:
    TimerTest() { ticks = 0; }
    ~TimerTest() override { timer.reset(); }

    static inline std::optional<Timer> timer;
    static inline std::atomic<int> ticks;
};

TEST_F(TimerTest, KeepsToTheClockUntilItsCallbackDestroysIt)
{
    const auto start = monotonicTime();
    timer.emplace(30ms, [] {
        if (++ticks == 3)
            timer.reset();
    });
    ASSERT_TRUE(runMessageLoopUntil([] { return !timer; }));
    // Three periods make 90 ms; 10 ms are allowed for coarse clocks.
    EXPECT_GE(monotonicTime() - start, 80ms);
    // Longer than two periods, so a timer that survived its own callback would be noticed.
    runMessageLoopFor(70ms);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimerTest, StopsWhenAnotherThreadDestroysIt)
{
    timer.emplace(10ms, [] { ++ticks; });
    ASSERT_TRUE(runMessageLoopUntil([] { return ticks > 0; }));

    std::atomic<bool> destroyed = false;
    const std::jthread other([&] {
        timer.reset();
        destroyed = true;
    });
    // The loop keeps running while the other thread destroys the timer, so ticks may still arrive
    // during the destruction. The count is read only once that has finished, and must then stand
    // still.
    while (!destroyed)
        runMessageLoopFor(10ms);
    const int last = ticks;
    runMessageLoopFor(50ms);
    EXPECT_EQ(ticks, last);
}

} // namespace
} // namespace kelvanor::test
