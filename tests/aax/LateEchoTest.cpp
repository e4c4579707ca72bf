/*
 * Plays the host to the AAX adapter and holds back its answers to parameter requests, so that a
 * test decides when each one arrives. RequestValue queues what the adapter asks for, echo and
 * echoAll return it as updates with the source kEffect, and updates with kHost stand for the
 * host's own changes. The tests let changes cross with late answers, then compare the plug-in's
 * parameter with the value that the adapter reports to the host.
 */
#include "aax/AAXWrap_Parameters.h"
#include "plug/GlobalSettings.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace kelvanor::test {
namespace {

/// A host that echoes each requested value only when it is told to.
class LateEcho : public testing::Test, AAX_IController, AAX_IAutomation {
protected:
    // Runs after all members exist, so the adapter may call back into this host, queue included,
    // during Initialize.
    LateEcho() { adapter.Initialize(this); }

    void echo(std::size_t count)
    {
        for (; count > 0 && !requests.empty(); --count) {
            // Copied and removed before the update, since the update may itself add requests to
            // the queue.
            const auto [id, value] = requests.front();
            requests.pop_front();
            adapter.UpdateParameterNormalizedValue(id.c_str(), value, AAX_UpdateSource::kEffect);
        }
    }

    // Goes on until the queue is empty, so requests that arise during the echo are answered too.
    void echoAll() { echo(SIZE_MAX); }

    std::string idOf(int index)
    {
        AAX_CString id;
        adapter.GetParameterIDFromIndex(index, id);
        return id.text;
    }

    double hostsCopyOf(int index)
    {
        // Outside the normalised range, so a read that leaves it untouched matches no expected
        // value.
        double value = -1;
        adapter.GetParameterNormalizedValue(idOf(index).c_str(), value);
        return value;
    }

    std::vector<std::uint8_t> chunkOf(AAX_Code id)
    {
        AAX_Chunk chunk{.id = id};
        // The size must be known before the buffer is made. GetChunk gets that size as well, and
        // the bytes are cut to whatever size it leaves in the chunk.
        EXPECT_EQ(adapter.GetChunkSize(id, chunk.size), AAX_Result::kSuccess);
        std::vector<std::uint8_t> bytes(chunk.size);
        chunk.data = bytes.data();
        EXPECT_EQ(adapter.GetChunk(id, chunk), AAX_Result::kSuccess);
        bytes.resize(chunk.size);
        return bytes;
    }

    AAX_Result setChunk(AAX_Code id, std::vector<std::uint8_t> bytes)
    {
        return adapter.SetChunk(
            id, {.id = id, .size = static_cast<std::uint32_t>(bytes.size()), .data = bytes.data()});
    }

    // Declared before the adapter, so that it is built earlier and destroyed later than the object
    // that fills it through RequestValue.
    std::deque<std::pair<std::string, double>> requests;
    AAXWrap_Parameters adapter;
    // Initialised from the adapter, so it has to be declared after it.
    Plug& plug = adapter.getPlug();

private:
    float GetSampleRate() noexcept override { return 48000; }
    AAX_Stem GetStemFormat() noexcept override { return AAX_Stem::kStereo; }
    void SetSignalLatency(std::int32_t) noexcept override {}
    AAX_IAutomation* GetAutomation() noexcept override { return this; }
    IACFUnknown* GetEffectParameters() noexcept override { return &adapter; }
    void PostPacket(const char*) noexcept override {}
    void Touch(const char*) noexcept override {}
    void RequestValue(const char* id, double value) noexcept override { requests.emplace_back(id, value); }
    void Release(const char*) noexcept override {}
};

TEST_F(LateEcho, SteppingAheadOfTheHostOverwritesNoProgramOrSnapshot)
{
    // All different, so the gain alone tells which slot is in force.
    constexpr std::array kGains{0.125f, 0.25f, 0.375f, 0.625f, 0.75f};
    for (const auto choose : {&PlugBase::setProgram, &PlugBase::selectSnapshot}) {
        for (int slot = 0; slot < std::ssize(kGains); ++slot) {
            (plug.*choose)(slot);
            plug.setParameterAutomated(kGain, kGains[slot]);
            // Each slot is stored and fully answered before the next one, so the part below starts
            // with nothing outstanding.
            echoAll();
        }

        // The host stays two choices behind.
        std::deque<std::size_t> unanswered;
        for (const int slot : {0, 1, 2, 1, 2, 3, 4}) {
            // The number of requests differs from choice to choice, so each one's share is
            // measured and later echoed as a whole.
            const std::size_t before = requests.size();
            (plug.*choose)(slot);
            unanswered.push_back(requests.size() - before);
            if (unanswered.size() > 2) {
                // At the third choice, slot 2, the answers for slot 0 arrive. Their gain of 0.125
                // must neither replace the 0.375 in force nor be stored in slot 2.
                echo(unanswered.front());
                unanswered.pop_front();
            }
            EXPECT_EQ(plug.getParameter(kGain), kGains[slot]);
        }
        echoAll();
        EXPECT_EQ(hostsCopyOf(kGain), kGains.back());

        // Visits every slot again, because a late answer may have been written to a slot that was
        // not in force when the gain was last checked.
        for (int slot = 0; slot < std::ssize(kGains); ++slot) {
            (plug.*choose)(slot);
            echoAll();
            EXPECT_EQ(plug.getParameter(kGain), kGains[slot]) << slot;
        }
    }
}

TEST_F(LateEcho, TheHostsOwnValuesAlwaysArriveAndBothSidesEndAlike)
{
    const std::string gain = idOf(kGain);

    // Automation that happens to equal a request is not its echo.
    plug.setParameterAutomated(kGain, 0.25f);
    plug.setParameterAutomated(kGain, 0.75f);
    // The request for 0.25 is still in the queue, so only the source tells this update from its
    // answer.
    adapter.UpdateParameterNormalizedValue(gain.c_str(), 0.25, AAX_UpdateSource::kHost);
    EXPECT_EQ(plug.getParameter(kGain), 0.25f);
    echoAll();
    // Which value wins is left open here. Plug-in and host only have to agree once nothing is
    // outstanding.
    EXPECT_EQ(plug.getParameter(kGain), hostsCopyOf(kGain));

    // A control surface's request comes back the same way as the plug-in's, here after one that was lost.
    plug.setParameterAutomated(kGain, 0.5f);
    // The answer for 0.5 will now never come. Waiting for it must not keep the 0.125 out.
    requests.clear();
    adapter.SetParameterNormalizedValue(gain.c_str(), 0.125);
    echoAll();
    EXPECT_EQ(plug.getParameter(kGain), 0.125f);
}

TEST_F(LateEcho, EitherOfTheHostsChunksLeavesNothingToUndoOrRedo)
{
    constexpr AAX_Code kBankChunk = aaxCode("Kelv");
    constexpr float kLoaded = 0.3f;
    plug.setParameter(kBand3Gain, kLoaded);
    // Both are taken while the gain is 0.3, in the order that the index further down relies on.
    const std::array<std::vector<std::uint8_t>, 2> saved{chunkOf(kControlsChunk), chunkOf(kBankChunk)};
    for (const AAX_Code id : {kControlsChunk, kBankChunk}) {
        plug.setParameter(kBand3Gain, 0.4f);
        // Two gestures, from 0.4 to 0.7 and from there to 0.8, so that one undo leaves a step on
        // either side.
        for (const float gain : {0.7f, 0.8f}) {
            plug.beginEdit(kBand3Gain);
            plug.setParameterAutomated(kBand3Gain, gain);
            plug.endEdit(kBand3Gain);
            echoAll();
        }
        plug.undo(); // One step to undo, and one to redo.
        echoAll();
        ASSERT_EQ(plug.getParameter(kBand3Gain), 0.7f);

        // The comparison yields 0 or 1, which picks the controls chunk or the bank chunk.
        ASSERT_EQ(setChunk(id, saved[id == kBankChunk]), AAX_Result::kSuccess);
        echoAll();
        ASSERT_EQ(plug.getParameter(kBand3Gain), kLoaded);
        // A surviving step would bring back 0.4.
        plug.undo();
        echoAll();
        EXPECT_EQ(plug.getParameter(kBand3Gain), kLoaded) << "a step from before the host's state came back";
        // Checked as well, since a redo step that outlived the load alone would bring back 0.8.
        plug.redo();
        echoAll();
        EXPECT_EQ(plug.getParameter(kBand3Gain), kLoaded) << "a step from before the host's state came back";
    }
}

/// The master bypass works through "Bypass", which programs, snapshots, the editor's switch and the host's
/// own copy of it can all change; the host's master bypass then shows the state that the sound is in.
TEST_F(LateEcho, TheMasterBypassShowsWhatBypassBecomes)
{
    // The adapter lists the master bypass right after the plug-in's own parameters, at index
    // kNumParams.
    const std::string master = idOf(kNumParams);
    const std::string bypass = idOf(kBypass);
    struct Way {
        const char* name;
        std::function<void()> change;
        bool before; ///< Whether the master bypass was on.
        float after; ///< "Bypass"
    };
    const Way ways[] = {
        {"a program", [&] { plug.setProgram(1); }, true, 0.0f},
        {"a snapshot", [&] { plug.selectSnapshot(2); }, true, 0.0f},
        {"the editor's switch", [&] { plug.setParameterAutomated(kBypass, 0.0f); }, true, 0.0f},
        {"the editor's switch", [&] { plug.setParameterAutomated(kBypass, 1.0f); }, false, 1.0f},
        {"the host's Bypass",
         [&] { adapter.UpdateParameterNormalizedValue(bypass.c_str(), 0, AAX_UpdateSource::kHost); }, true,
         0.0f},
        // A switch is on only at the top of its range.
        {"the host's Bypass short of the top",
         [&] { adapter.UpdateParameterNormalizedValue(bypass.c_str(), 0.7, AAX_UpdateSource::kHost); }, true,
         0.0f},
    };
    for (const auto& [name, change, before, after] : ways) {
        // All the ways run on one adapter, so each first sets its own starting state and does not
        // depend on the one before.
        adapter.UpdateParameterNormalizedValue(master.c_str(), before, AAX_UpdateSource::kHost);
        ASSERT_EQ(plug.getParameter(kBypass), before ? 1.0f : 0.0f);
        change();
        echoAll();
        // The real value is what counts, since a normalised 0.7 is still off for a switch.
        EXPECT_EQ(plug.getParameterRealValue(kBypass), after) << name;
        EXPECT_EQ(hostsCopyOf(kNumParams), after) << name;
    }
}

// When the host is told only a snapshot's letter, it hears nothing of the Bypass that comes with it.
TEST_F(LateEcho, TheMasterBypassShowsTheBypassOfASnapshotToldByItsLetter)
{
    const std::string master = idOf(kNumParams);
    // Snapshot 2 gets Bypass on and snapshot 0 gets it off. Snapshot 0 stays selected, so the
    // first row below is a real change.
    plug.selectSnapshot(2);
    plug.setParameterAutomated(kBypass, 1.0f);
    plug.selectSnapshot(0);
    plug.setParameterAutomated(kBypass, 0.0f);
    echoAll();
    GlobalSettings& settings = GlobalSettings::instance();
    // The settings are one shared instance that outlives this test, so the old value is kept and
    // put back at the end.
    const int automation = settings.getValue("A/B Automation");
    settings.setValue("A/B Automation", 0); // Just AB
    plug.applySettings();

    const std::string letter = idOf(kABBank);
    for (const auto& [name, select] :
         {std::pair<const char*, std::function<void(int)>>{"the editor",
                                                           [&](int row) { plug.selectSnapshot(row); }},
          {"the host", [&](int row) {
               adapter.UpdateParameterNormalizedValue(letter.c_str(), plug.toNormalizedValue(kABBank, row),
                                                      AAX_UpdateSource::kHost);
           }}}) {
        // Ends on snapshot 0 again, so the second way starts from the same state as the first.
        for (const int row : {2, 0}) {
            select(row);
            echoAll();
            // EXPECT and not ASSERT, which would leave the test before the setting is restored.
            EXPECT_EQ(plug.getParameterRealValue(kBypass), row == 2 ? 1 : 0) << name << " " << row;
            EXPECT_EQ(hostsCopyOf(kNumParams), row == 2 ? 1 : 0) << name << " " << row;
        }
    }
    settings.setValue("A/B Automation", automation);
}

} // namespace
} // namespace kelvanor::test
