/*
 * Drives a plug and a plain model through the same seeded run of edits, selections, copies, undo
 * steps and reloads, and compares them after every action. The model changes first, then the plug
 * gets the matching call, and the echo is drained before values are read. Reloads also check the
 * saved text against the model. The fixed tests after it cover what a recall automates, indices
 * out of range, the length of names and overlapping gestures.
 */
#include "plug/PlugRig.h"

#include "plug/TagNameTable.h"

#include <random>

namespace kelvanor::test {
namespace {

using Programs = PlugTest;
using Undo = PlugTest;

/// What a user expects to find in each program and snapshot.
struct Model {
    // Programs and snapshots start at the defaults. From then on the current program and the
    // current snapshot hold equal values, because each change below writes or copies to both.
    std::vector<ParamValues> programs{kNumPrograms, normalizedValues(kParamDefaults)};
    std::vector<ParamValues> snapshots{kNumSnapshots, normalizedValues(kParamDefaults)};
    int program = 0;
    int snapshot = 0;
    std::vector<UndoEntry> undoList, redoList;

    const ParamValues& live() const { return programs[program]; }
    // Writes to both rows, so that an edit is still there when either the program or the snapshot
    // is selected again.
    void set(int index, float value) { programs[program][index] = snapshots[snapshot][index] = value; }

    // Serves undo and redo alike, with the lists swapped. With {kGain, 0.25} on top and a live
    // gain of 0.5, it pushes {kGain, 0.5} to the other list and sets 0.25. An entry holds no
    // program, so it applies to whichever is current. An empty list changes nothing.
    void step(std::vector<UndoEntry>& from, std::vector<UndoEntry>& to)
    {
        if (from.empty())
            return;
        // A copy, since pop_back ends the life of the entry.
        const auto [index, value] = from.back();
        from.pop_back();
        // The live value has to be read before set overwrites it, or the opposite step would lead
        // nowhere.
        to.push_back({index, live()[index]});
        set(index, value);
    }
};

/// To the six decimals of a saved state, and leaving the selector aside.
void expectSame(const ParamValues& actual, const ParamValues& expected)
{
    for (int index = 0; index < kNumParams; ++index) {
        // FAIL returns from the function, so just the first difference is reported.
        if (index != kABBank && std::abs(actual[index] - expected[index]) > 1e-6f)
            FAIL() << tagNameFromId(index) << " is " << actual[index] << " for " << expected[index];
    }
}

// Reads the parameters by position, not by name, so their order in the saved text is checked as
// well. Rows beyond the expected ones go unnoticed.
void expectSaved(const StateChunk& chunk, std::string_view list, const std::vector<ParamValues>& expected)
{
    const JSONPtr root = parseJSON(unzipChunk(chunk).value());
    for (int row = 0; row < std::ssize(expected); ++row) {
        const JSONNode* saved = getJSONArrayItem(getJSONObjectItem(root.get(), list), row);
        ParamValues values{};
        for (int index = 0; index < kNumParams; ++index)
            values[index] = getJSONArrayItem(getJSONObjectItem(saved, "parameters"), index)->valueDouble;
        SCOPED_TRACE(testing::Message() << list << ' ' << row);
        expectSame(values, expected[row]);
    }
}

class RandomSession : public PlugTest,
                      public testing::WithParamInterface<std::tuple<Echo, std::string_view, bool>> {
protected:
    RandomSession()
    {
        // The settings are chosen before the plug exists; one that is already running takes them
        // up through applySettings.
        choose("A/B Automation", std::get<1>(GetParam()));
        choose("FFT IR Len", "2k");
        makeInstance();
    }

    // Destroys the old rig before it builds the next, so whatever is to survive, such as a saved
    // chunk, must be taken out first.
    void makeInstance() { rig.emplace(std::get<0>(GetParam()), std::get<2>(GetParam())); }
    // Gives 0 to limit - 1; the limit must be positive.
    int below(int limit) { return static_cast<int>(random() % limit); }

    void edit(bool byHost)
    {
        static constexpr std::array kEdited{kGain, kScale, kMode, kBand2Gain, kBand5Q, kLPFOrder, kSolo};
        const int index = kEdited[below(kEdited.size())];
        // Steps of 1/64 from 0 to 1 inclusive. They are exact as floats and need at most six
        // decimals (1/64 is 0.015625), so a save and load loses nothing of them.
        const float value = static_cast<float>(below(65)) / 64;
        // A step is kept for a user's edit that changes the value, and not for the host's
        // automation. The old value must be pushed before the model is set. The redo list stays as
        // it is.
        if (!byHost && value != rig->plug.getParameter(index))
            model.undoList.push_back({index, model.live()[index]});
        model.set(index, value);
        byHost ? rig->plug.setParameter(index, value) : rig->edit(index, value);
    }

    void selectSnapshot(bool byHost)
    {
        model.snapshot = below(kNumSnapshots);
        // A recall overwrites the current program with the snapshot.
        model.programs[model.program] = model.snapshots[model.snapshot];
        // Spreads the eight snapshots over 0 to 1: snapshot 7 gives 1, and snapshot 3 about 0.43.
        const float value = static_cast<float>(model.snapshot) / 7;
        byHost ? rig->plug.setParameter(kABBank, value) : rig->plug.setParameterAutomated(kABBank, value);
    }

    void selectProgram()
    {
        // One of 0, 4, 8, 12 and 16. It must be set before the next line, where live() has to mean
        // the new program: here the program overwrites the current snapshot, the reverse of a
        // recall.
        model.program = below(5) * 4;
        model.snapshots[model.snapshot] = model.live();
        rig->plug.setProgram(model.program);
    }

    void copyToSnapshot()
    {
        // May be the current snapshot, which already equals the live values and so stays the same.
        const int row = below(kNumSnapshots);
        model.snapshots[row] = model.live();
        rig->plug.storeSnapshot(row);
    }

    // Checks the saved text against the model, loads it into this plug or a new one, and expects a
    // second save to hold the same text. The texts are compared unzipped.
    void reload(bool intoFreshInstance)
    {
        const StateChunk chunk = rig->save();
        expectSaved(chunk, "presets", model.programs);
        expectSaved(chunk, "AB", model.snapshots);
        if (intoFreshInstance)
            makeInstance();
        // The steps led to values from before the load.
        model.undoList = model.redoList = {};
        ASSERT_TRUE(rig->plug.setChunk(chunk, false));
        ASSERT_TRUE(rig->drain());
        EXPECT_EQ(unzipChunk(rig->save()), unzipChunk(chunk));
    }

    void act()
    {
        // Out of 40 rolls, 14 edit (3 by the host), 8 recall a snapshot (3 by the host), 5 select
        // a program, 4 copy, 4 undo, 3 redo and 2 reload, of which 38 uses a fresh instance.
        const int roll = below(40);
        if (roll < 14) {
            edit(roll < 3);
        } else if (roll < 22) {
            selectSnapshot(roll < 17);
        } else if (roll < 27) {
            selectProgram();
        } else if (roll < 31) {
            copyToSnapshot();
        } else if (roll < 35) {
            // The list may be empty, so undo is also tried with nothing to take back.
            model.step(model.undoList, model.redoList);
            rig->plug.undo();
        } else if (roll < 38) {
            model.step(model.redoList, model.undoList);
            rig->plug.redo();
        } else {
            reload(roll == 38);
        }
    }

    // The fixed seed and the plain remainder in below() repeat the same actions on every run.
    std::mt19937 random{7};
    std::optional<PlugRig> rig;
    Model model;
};

// Eight sessions, one for each combination.
INSTANTIATE_TEST_SUITE_P(, RandomSession,
                         testing::Combine(testing::Values(Echo::kAtOnce, Echo::kLater),
                                          testing::Values("All", "Just AB"), testing::Bool()));

TEST_P(RandomSession, LosesNothing)
{
    // Stops after the first action that fails, since later differences could merely follow from
    // it.
    for (int action = 0; action < 400 && !HasFailure(); ++action) {
        SCOPED_TRACE(action);
        act();
        // Echoes may still be pending after the action, so the values are compared once they have
        // run out.
        ASSERT_TRUE(rig->drain()) << "the echo never ends";
        expectSame(liveValues(rig->plug), model.live());
        EXPECT_EQ(rig->plug.getProgram(), model.program);
        EXPECT_EQ(rig->plug.getCurrentSnapshot(), model.snapshot);
        EXPECT_EQ(rig->plug.getParameterRealValue(kABBank), model.snapshot);
        if (rig->plug.getEditor()) {
            EXPECT_EQ(rig->editor().shownProgram, model.program);
            EXPECT_EQ(rig->editor().shownSnapshot, model.snapshot);
            for (const auto& [index, value] : rig->editor().shown)
                EXPECT_EQ(value, rig->plug.getParameter(index)) << index;
        }
    }
    reload(true);
}

TEST_F(Programs, ARecallAutomatesEverythingButTheSelectorIfAnything)
{
    PlugRig rig;
    const auto automatedBy = [&](auto action) {
        // Cleared so that the count covers this one action.
        rig.calls.clear();
        action();
        for (const HostCall& call : rig.calls)
            EXPECT_NE(call.index, kABBank);
        return rig.callsOf(audioMasterAutomate).size();
    };
    EXPECT_EQ(automatedBy([&] { rig.plug.recallSnapshot(2); }), 52u);
    choose("A/B Automation", "Just AB");
    // Brings the new choice to the running plug. Under "Just AB" a recall then automates nothing,
    // while a change of program still automates 52 parameters.
    rig.plug.applySettings();
    EXPECT_EQ(automatedBy([&] { rig.plug.recallSnapshot(3); }), 0u);
    EXPECT_EQ(automatedBy([&] { rig.plug.setProgram(3); }), 52u);
}

TEST_F(Programs, IndicesOutOfRangeChangeNothing)
{
    PlugRig rig;
    const StateChunk before = rig.save();
    // The nearest indices outside the range, one below the first and one past the last.
    for (const int beyond : {-1, int{kNumPrograms}}) {
        rig.plug.setProgram(beyond);
        rig.plug.setCurrentProgramIndex(beyond);
        rig.plug.setProgramNameIndexed("x", beyond);
        EXPECT_FALSE(rig.plug.getProgramNameIndexed(0, beyond));
    }
    for (const int beyond : {-1, kNumSnapshots}) {
        rig.plug.recallSnapshot(beyond);
        rig.plug.storeSnapshot(beyond);
    }
    EXPECT_EQ(rig.save(), before);
    EXPECT_TRUE(rig.calls.empty());
}

TEST_F(Programs, ANameKeepsTwentyThreeWholeCharacters)
{
    Plug plug(nullptr);
    const std::string letters(22, 'a');
    plug.setProgramName(letters + "bcdefgh");
    EXPECT_EQ(plug.getProgramName(), letters + "b");
    // The last character takes two bytes, so the kept name has 23 characters in 24 bytes. A cut
    // after 23 bytes would split it.
    plug.setProgramName(letters + "\xC3\xA9z");
    EXPECT_EQ(plug.getProgramName(), letters + "\xC3\xA9");
}

TEST_F(Undo, OverlappingGesturesLeaveAStepOnlyForWhatChanged)
{
    PlugRig rig;
    rig.plug.beginEdit(kBand2Gain);
    rig.plug.beginEdit(kBand2Frequency);
    rig.plug.setParameterAutomated(kBand2Gain, 0.9f);
    // The gain moves to 0.9 and ends at 0.5, and its gesture leaves no step; the frequency stays
    // at 0.9 and leaves one.
    rig.plug.setParameterAutomated(kBand2Gain, 0.5f);
    rig.plug.setParameterAutomated(kBand2Frequency, 0.9f);
    rig.plug.endEdit(kBand2Gain);
    rig.plug.endEdit(kBand2Frequency);

    rig.calls.clear();
    rig.plug.undo();
    // The second undo finds no step, and after the history is cleared the redo finds none either,
    // so the calls below come from the first undo alone.
    rig.plug.undo();
    rig.plug.clearUndoHistory();
    rig.plug.redo();
    const float original = rig.plug.getParameterDefault(kBand2Frequency);
    EXPECT_EQ(rig.calls, (std::vector<HostCall>{{audioMasterBeginEdit, kBand2Frequency},
                                                {audioMasterAutomate, kBand2Frequency, original},
                                                {audioMasterEndEdit, kBand2Frequency}}));
}

} // namespace
} // namespace kelvanor::test
