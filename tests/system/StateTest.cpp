#include "host/System.h"
#include "support/ScratchFolder.h"
#include "system/Hosting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvanor::test {
namespace {

using namespace host;
using enum AAX_Result;

constexpr std::array kEchoes{Echo::kImmediate, Echo::kDeferred, Echo::kNoAutomation};

/// `before` is put before the file's bytes.
void loadExample(Instance& instance, const std::string& before = "")
{
    const auto examples = std::filesystem::path(KELVANOR_SOURCE_FOLDER) / "examples";
    ASSERT_EQ(instance.setChunk(kBankChunk, bytesOf(before + readText(examples / "demo.kvb"))), kSuccess);
    instance.deliverEchoes();
}

/// The example bank, with a different bell in snapshots A, F and C, of which C is current.
void doSomeWork(Instance& instance)
{
    loadExample(instance);
    for (const int row : {0, 5, 2}) {
        instance.set("A/B", snapshot(row));
        instance.deliverEchoes();
        instance.set("Band3 Gain", bandGain(row + 1));
        instance.set("Band3 Frequency", 0.5 + row / 32.0);
    }
}

void expectSameValues(const Instance& found, const Instance& expected)
{
    for (const Parameter& parameter : expected.parameters())
        EXPECT_NEAR(found.value(parameter.name), expected.value(parameter.name), 1e-6) << parameter.name;
}

class State : public testing::Test {
protected:
    State() { doSomeWork(saved); }

    Library library;
    Instance saved{library};
};

TEST_F(State, RestoresIntoAFreshInstanceInEitherOrderWithAnyEcho)
{
    std::vector<AAX_Code> order = saved.chunkIDs();
    ASSERT_EQ(order, (std::vector{kControlsChunk, kBankChunk}));
    for (int pass = 0; pass < 2; ++pass, std::ranges::reverse(order)) {
        for (const Echo echo : kEchoes) {
            SCOPED_TRACE(testing::Message() << "pass " << pass << ", echo " << static_cast<int>(echo));
            Instance restored(library, {.echo = echo});
            for (const AAX_Code id : order)
                ASSERT_EQ(restored.setChunk(id, saved.getChunk(id)), kSuccess);
            restored.deliverEchoes();

            expectSameValues(restored, saved);
            EXPECT_TRUE(restored.getChunk(kBankChunk) == saved.getChunk(kBankChunk));
            restored.set("A/B", snapshot(5));
            restored.deliverEchoes();
            EXPECT_NEAR(restored.value("Band3 Gain"), bandGain(6), 1e-6);
        }
    }
}

TEST_F(State, TheControlsAloneRestoreTheSoundAndSpareTheOtherSnapshots)
{
    for (const Echo echo : kEchoes) {
        Instance restored(library, {.echo = echo});
        ASSERT_EQ(restored.setChunk(kControlsChunk, saved.getChunk(kControlsChunk)), kSuccess);
        restored.deliverEchoes();
        expectSameValues(restored, saved);

        restored.set("A/B", snapshot(0));
        restored.deliverEchoes();
        EXPECT_EQ(restored.value("Band3 Gain"), bandGain(0));
    }
}

TEST_F(State, TheExampleBankLeavesNothingOfEarlierEdits)
{
    Instance used(library);
    for (const Parameter& parameter : used.parameters())
        if (parameter.name != "Master Bypass" && parameter.name != "A/B")
            used.set(parameter.name, 0.9);
    loadExample(used);
    Instance fresh(library);
    loadExample(fresh);
    expectSameValues(used, fresh);
}

TEST_F(State, ABankThatAnEditorMarkedAsUnicodeLoadsAsWithoutTheMark)
{
    Instance marked(library);
    loadExample(marked, "\xEF\xBB\xBF");
    Instance plain(library);
    loadExample(plain);
    expectSameValues(marked, plain);
    EXPECT_TRUE(marked.getChunk(kBankChunk) == plain.getChunk(kBankChunk));
}

TEST_F(State, ADamagedChunkIsRefusedAndChangesNothing)
{
    const Instance fresh(library);
    const Bytes before = saved.getChunk(kBankChunk);
    saved.takeEvents();
    for (const AAX_Code id : saved.chunkIDs()) {
        const Bytes whole = fresh.getChunk(id);
        Bytes flipped = whole;
        flipped[whole.size() / 2] ^= 0x10;
        for (const Bytes& damaged : {Bytes(), bytesOf("{}"), Bytes(whole.begin(), whole.end() - 30), flipped})
            EXPECT_EQ(saved.setChunk(id, damaged), kNotServed);
    }
    EXPECT_EQ(saved.setChunk(aaxCode("none"), before), kNoSuchChunk);
    EXPECT_TRUE(saved.getChunk(kBankChunk) == before);
    EXPECT_TRUE(saved.takeEvents().empty());

    AAX_Code id = 1;
    EXPECT_EQ(saved.effect().GetChunkIDFromIndex(2, id), kNoSuchIndex);
    EXPECT_EQ(id, 0u);
}

TEST_F(State, ABankThatGrowsAfterItWasMeasuredStaysWithinTheRoomAnnounced)
{
    constexpr std::uint8_t kUntouched = 0xA5;
    Instance instance(library);
    const Bytes measured = instance.getChunk(kBankChunk);
    AAX_Chunk chunk;
    ASSERT_EQ(instance.effect().GetChunkSize(kBankChunk, chunk.size), kSuccess);
    doSomeWork(instance);

    Bytes room(4 * measured.size(), kUntouched);
    chunk.data = room.data();
    ASSERT_EQ(instance.effect().GetChunk(kBankChunk, chunk), kSuccess);
    EXPECT_STREQ(chunk.name, "Plugin Chunk");
    Bytes expected = measured;
    expected.resize(room.size(), kUntouched);
    EXPECT_TRUE(room == expected);

    // Without a new measurement, the old bank is not passed off as the present one again.
    EXPECT_EQ(instance.effect().GetChunk(kBankChunk, chunk), kNoRoom);
}

TEST(StateWithSettings, ASnapshotThatTheHostNeverHeardOfIsSavedAsItSounds)
{
    const RegistryValue justAB("globals", R"({"A/B Automation": 0})");
    const Library library;
    Instance saved(library);
    doSomeWork(saved);
    saved.set("A/B", snapshot(5));
    ASSERT_NEAR(saved.value("Band3 Gain"), bandGain(3), 1e-6)
        << "the host's copy should be snapshot C's still";

    Instance restored(library);
    for (const AAX_Code id : {kBankChunk, kControlsChunk})
        ASSERT_EQ(restored.setChunk(id, saved.getChunk(id)), kSuccess);
    EXPECT_NEAR(measureGain(restored, 1500), measureGain(saved, 1500), 1e-3);
    EXPECT_TRUE(restored.getChunk(kBankChunk) == saved.getChunk(kBankChunk));
}

TEST(StateWithSettings, TheDefaultBanksLatencyIsToldEvenIfTheTimerFoundItFirst)
{
    const ScratchFolder banks;
    ASSERT_TRUE(
        os::writeFile(banks / "Default Bank.kvb", bytesOf(R"({"presets": [{"parameters": {"kMode": 1}}]})")));
    const RegistryValue folder("Path", os::utf8FromPath(banks.path()));
    const Library library;

    // The instance only lends its controller.
    Instance host(library);
    EXPECT_EQ(host.parameter("Mode").info.normalizedDefault, 1);
    const auto late = library.create<AAX_IEffectParameters>(AAX_Procedure::kCreateParameters);
    host.settle();
    host.takeEvents();
    ASSERT_EQ(late->Initialize(&host), kSuccess);
    EXPECT_EQ(host.takeEvents(), (std::vector<Event>{{Event::Kind::kLatency, "", 4096}}));
}

} // namespace
} // namespace kelvanor::test
