/*
 * Pins down the saved state of a plug: its exact text, the forms in which it loads, and what is
 * refused or repaired. Most tests load a chunk or a hand-written text into a PlugRig, then read
 * values back or save again and compare. The save serves as the measure of the whole state, so a
 * refused load must leave it byte for byte the same. Later tests cover banks that lack snapshots,
 * a selection or the mark for the wider slopes.
 */
#include "plug/PlugRig.h"

#include "plug/TagNameTable.h"
#include "support/Inflated.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <numeric>

namespace kelvanor::test {
namespace {

using namespace std::string_literals;

using State = PlugTest;

// Builds a zipped chunk from any text: the four-byte mark "ZIP ", then a zlib stream.
std::string deflated(const std::string& text)
{
    std::string stream(compressBound(text.size()), 0);
    // Goes in as the room available and comes back as the length used, which is all that is
    // appended. compressBound allows for the worst case, so the room suffices.
    uLongf size = stream.size();
    compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
              text.size(), Z_BEST_SPEED);
    return "ZIP "s.append(stream, 0, size);
}

// Writes the layout expected of a save, indented by the given number of tabs.
std::string parametersText(const ParamValues& values, int depth)
{
    const std::string tabs(depth, '\t');
    std::string text = tabs + "\"parameters\":\t{\n";
    for (int index = 0; index < kNumParams; ++index) {
        std::array<char, 16> number{};
        const bool whole = values[index] == 0 || values[index] == 1;
        // Exactly 0 and 1 are written without decimals, others with six: 0.25 becomes "0.250000".
        std::snprintf(number.data(), number.size(), whole ? "%.0f" : "%f", values[index]);
        text += tabs + "\t\"" + std::string(tagNameFromId(index)) + "\":\t" + number.data();
        // kSolo is the last parameter, so no comma follows it.
        text += index == kSolo ? "\n" : ",\n";
    }
    return text + tabs + "}";
}

TEST_F(State, ChunksHoldExactlyThisText)
{
    PlugRig rig;
    rig.plug.setProgram(1);
    rig.plug.setProgramName("Say \"ah\"");
    // An edit goes to the current program and the current snapshot, so program 1 and row 0 of "AB"
    // both show it below.
    rig.edit(kGain, 0.25f);
    const ParamValues defaults = normalizedValues(kParamDefaults);
    ParamValues edited = defaults;
    edited[kGain] = 0.25f;

    std::string bank = "{\n\t\"presets\":\t[";
    for (int program = 0; program < 20; ++program) {
        bank += (program == 0 ? "{\n"s : ", {\n"s) + parametersText(program == 1 ? edited : defaults, 3);
        bank += ",\n\t\t\t\"name\":\t"s + (program == 1 ? R"("Say \"ah\"")" : R"("None")") + "\n\t\t}";
    }
    bank += "],\n\t\"AB\":\t[";
    for (int row = 0; row < 8; ++row)
        bank += (row == 0 ? "{\n"s : ", {\n"s) + parametersText(row == 0 ? edited : defaults, 3) + "\n\t\t}";
    bank += "],\n\t\"settings\":\t{\n\t\t\"currentAB\":\t0,\n\t\t\"currentPreset\":\t1,\n";
    // The text ends in a null byte. The s suffix keeps it, where a plain literal would end there.
    const std::string end = "\t\t\"currentPage\":\t0\n\t},\n\t\"has48\":\t\"yes\"\n}\0"s;
    EXPECT_EQ(inflated(rig.save()), bank + end);

    const std::string preset =
        "{\n"s + parametersText(edited, 1) + ",\n\t\"name\":\t\"Say \\\"ah\\\"\",\n\t\"settings\":\t{\n";
    EXPECT_EQ(inflated(rig.save(true)), preset + end);
}

TEST_F(State, EitherFormLoadsToTheSameBytesAndTellsTheHostOnce)
{
    PlugRig first(Echo::kAtOnce);
    first.plug.recallSnapshot(5);
    first.edit(kBand2Frequency, 0.123456789f);
    // Values that six decimals can't hold. 3e-8 and 0.9999997 print as 0.000000 and 1.000000
    // without being whole, and the plug that loads them must still save the same bytes.
    first.plug.setProgram(7);
    first.plug.setProgramName("Tab\tand \xC3\xA9");
    first.edit(kBand4Gain, 3e-8f);
    first.edit(kBand5Gain, 1.2e-6f);
    first.edit(kMusicality, 0.9999997f);
    first.set(kABBank, 5); // As 5 / 8, which names the current row too.
    const StateChunk chunk = first.save();
    const std::string zipped(chunk.begin(), chunk.end());
    // A zlib stream ends in a checksum of four bytes; without them the data itself is still
    // complete.
    const std::string withoutChecksum = zipped.substr(0, zipped.size() - 4);

    for (const std::string& form : {zipped, withoutChecksum, inflated(chunk)}) {
        PlugRig second(Echo::kAtOnce);
        ASSERT_TRUE(second.load(form));
        EXPECT_EQ(second.save(), chunk);

        // One automation per parameter, in the order of the indices, although the host echoes each
        // at once.
        std::vector<HostCall> expected(kNumParams);
        for (int index = 0; index < kNumParams; ++index)
            expected[index] = {audioMasterAutomate, index, second.plug.getParameter(index)};
        EXPECT_EQ(second.calls, expected);
        // Shows that the loaded values reach the band itself, not just the list of parameters.
        EXPECT_GT(second.plug.getBand(4, 0)->getGain(), -18.01);
        EXPECT_LT(second.plug.getBand(4, 0)->getGain(), -17.99);
    }
}

TEST_F(State, AValueOnEitherSideOfAStepStaysThere)
{
    PlugRig rig;
    for (const int index : {kBypass, kBand2Type, kMode, kLPFOrder}) {
        const auto real = [&](float normalized) { return rig.plug.toRealValue(index, normalized); };
        // Each pass finds one step and the next pass starts from its upper side. The loop ends
        // when no step is left before 1.
        for (float above = 0; real(above) != real(1);) {
            // Closes in on the next step, until the two are neighbouring floats.
            float below = std::exchange(above, 1);
            // "below" keeps the real value the search started with and "above" has another, so the
            // step stays between them while the gap halves. Were a switch to turn at 0.5, they
            // would end as 0.5 and the float just under it.
            while (std::nextafter(below, above) != above) {
                const float middle = std::midpoint(below, above);
                (real(middle) == real(below) ? below : above) = middle;
            }
            // The two are closer together than six decimals can tell, so rounding alone could
            // carry one across the step.
            for (const float value : {below, above}) {
                rig.plug.setParameter(index, value);
                const StateChunk chunk = rig.save(true);
                ASSERT_TRUE(rig.plug.setChunk(chunk, true));
                EXPECT_EQ(rig.plug.getParameterRealValue(index), real(value)) << index << " at " << value;
                // Allows for little more than one unit of the sixth decimal.
                EXPECT_NEAR(rig.plug.getParameter(index), value, 1.1e-6);
                EXPECT_EQ(rig.save(true), chunk);
            }
        }
    }
}

TEST_F(State, WhatIsNoBankIsRefusedAndChangesNothing)
{
    PlugRig rig;
    rig.edit(kGain, 0.25f);
    const StateChunk before = rig.save();
    const std::string good(before.begin(), before.end());
    std::string flipped = good;
    // Changes one bit of the checksum and leaves the data whole.
    flipped[good.size() - 1] ^= 1;

    // What a flipped bit may make of a stream: it closes the bank early, goes on, and never meets its
    // checksum.
    const std::string derailed = deflated(R"({"presets":[{"name":"wrong"}]}, "AB": [{"para)");
    // In turn: texts too short or without a proper stream, JSON that has no presets, a cut text, a
    // preset instead of a bank, half a stream, a wrong checksum, the derailed stream without its
    // checksum, and a complete bank followed by so many blanks that it exceeds kMaxStateSize.
    const std::string cases[] = {
        "",
        "ZI",
        "ZIP ",
        "ZIP nonsense",
        "{}",
        "[1]",
        R"({"settings":{"currentAB":3},"has48":"yes"})",
        R"({"presets":[{"name":"cut")",
        inflated(rig.save(true)),
        good.substr(0, good.size() / 2),
        flipped,
        derailed.substr(0, derailed.size() - 4),
        deflated(R"({"presets":[]})" + std::string(kMaxStateSize, ' ')),
    };
    rig.calls.clear();
    for (const std::string& chunk : cases) {
        EXPECT_FALSE(rig.load(chunk)) << chunk.substr(0, 30);
        EXPECT_EQ(rig.save(), before);
    }
    // The other way round: a bank that loads as such is refused where a preset is asked for.
    EXPECT_FALSE(rig.load(good, true)) << "a bank is no preset";
    EXPECT_TRUE(rig.calls.empty());
}

TEST_F(State, OnlyParameterNamesStoreAndOnlyPossibleValues)
{
    PlugRig rig;
    rig.plug.setProgram(2);
    // "NAME" and "Parameters" match in any case, but "kband2gain" is no parameter. 7 and -7 are
    // brought to 1 and 0, true counts as 0, and 1e999, too large for a double, leaves the default.
    // The selector is ignored. That "has48" is there, even as 0, keeps kLPFOrder from being
    // scaled.
    ASSERT_TRUE(rig.load(R"({"NAME":"Odd","has48":0,"Parameters":{
        "kSolo":1, "kNumPrograms":1, "kNumParams":1, "kGUIMeterReadout":1, "":1, "kband2gain":1,
        "kBand3Gain":7, "kBand4Gain":-7, "kBand5Gain":1e999, "kBand6Gain":true, "kLPFOrder":0.8, "kABBank":1}})",
                         true));
    // Neither member has the right type, so the load succeeds and changes nothing.
    ASSERT_TRUE(rig.load(R"({"name":5,"parameters":[1,1,1]})", true));

    ParamValues expected = normalizedValues(kParamDefaults);
    expected[kSolo] = expected[kBand3Gain] = 1;
    expected[kBand4Gain] = expected[kBand6Gain] = 0;
    expected[kLPFOrder] = 0.8f;
    EXPECT_EQ(liveValues(rig.plug), expected);
    EXPECT_EQ(rig.plug.getProgramNameIndexed(0, 2), "Odd");

    rig.plug.setProgram(0);
    EXPECT_EQ(liveValues(rig.plug), normalizedValues(kParamDefaults)) << "a preset is one program";
}

TEST_F(State, AnOldBankWithoutSnapshotsHasItsSlopesScaledAndFillsThem)
{
    PlugRig rig;
    std::string programs = R"({"parameters":{"kHPFOrder":1,"kHPF2Order":1,"kLPFOrder":1,"kGain":1}})";
    // Makes 25 programs in all, more than the 20 that fit; the surplus is dropped.
    for (int program = 1; program < 25; ++program)
        programs += R"(,{"name":"Later"})";
    // Both selections are one past the last, as the rows end at 7 and 19, so the first of each is
    // selected.
    ASSERT_TRUE(rig.load(R"({"settings":{"currentAB":8,"currentPreset":20},"presets":[)" + programs + "]}"));
    EXPECT_EQ(rig.plug.getProgram(), 0);
    EXPECT_EQ(rig.plug.getCurrentSnapshot(), 0);
    EXPECT_EQ(rig.plug.getProgramNameIndexed(0, 19), "Later");

    // The bank had no snapshots, so even the last one holds the values of the program.
    rig.plug.recallSnapshot(7);
    for (const int slope : {kHPFOrder, kHPF2Order, kLPFOrder})
        EXPECT_EQ(rig.plug.getParameterRealValue(slope), 36);
    EXPECT_EQ(rig.plug.getParameter(kGain), 1);

    // The new save carries "has48", so its slopes are taken as they are.
    ASSERT_TRUE(rig.plug.setChunk(rig.save(), false));
    EXPECT_EQ(rig.plug.getParameterRealValue(kLPFOrder), 36) << "they are scaled only once";
}

TEST_F(State, ABankWithSnapshotsMissingKeepsItsProgramsWhateverWasSelectedBefore)
{
    // The gain of each program equals its index, which lets the loop below compare the two
    // directly.
    const std::string programs = R"({"presets":[{"parameters":{"kGain":0}},{"parameters":{"kGain":1}}],)";
    // No selected snapshot, one selected without any list, a list too short to reach it, and a row
    // that lacks the gain. A recall copies a snapshot over the program, so none of these may
    // replace the gain of program 1.
    const std::string_view endings[] = {
        R"("settings":{"currentPreset":1}})",
        R"("settings":{"currentPreset":1,"currentAB":2}})",
        R"("settings":{"currentPreset":1,"currentAB":2},"AB":[{}]})",
        R"("settings":{"currentPreset":1,"currentAB":2},"AB":[{},{},{"parameters":{"kScale":1}}]})",
    };
    for (const std::string_view ending : endings) {
        SCOPED_TRACE(ending);
        PlugRig rig(Echo::kLater);
        ASSERT_TRUE(rig.load(std::string(programs).append(ending)));
        rig.drain();
        EXPECT_EQ(rig.plug.getProgram(), 1);
        EXPECT_EQ(rig.plug.getParameter(kGain), 1);
        for (const int program : {0, 1}) {
            rig.plug.setProgram(program);
            EXPECT_EQ(rig.plug.getParameter(kGain), program);
        }
    }
}

TEST_F(State, ABankWithNothingButASelectionRecallsTheSnapshotThatWasThere)
{
    PlugRig rig;
    rig.edit(kGain, 1);
    // Program 0 now has the gain of snapshot 3, while snapshot 0 keeps the edited 1. Loading the
    // selection of row 0 has to bring that back, although both lists are empty.
    rig.plug.recallSnapshot(3);
    ASSERT_TRUE(rig.load(R"({"presets":[],"AB":[],"settings":{"currentAB":0}})"));
    EXPECT_EQ(rig.plug.getParameter(kGain), 1);
}

TEST_F(State, ABankWithoutASelectionSparesTheCurrentSnapshotAndSoundsTheSameOnceSaved)
{
    for (const Echo echo : {Echo::kAtOnce, Echo::kLater}) {
        PlugRig rig(echo);
        // The program and snapshot 0 disagree on the gain. Without a selection the program is
        // heard, a saved copy must sound the same, and the snapshot's 0 returns once it is
        // recalled.
        ASSERT_TRUE(
            rig.load(R"({"presets":[{"parameters":{"kGain":1}}],"AB":[{"parameters":{"kGain":0}}]})"));
        rig.drain();
        EXPECT_EQ(rig.plug.getParameter(kGain), 1);

        PlugRig reopened;
        ASSERT_TRUE(reopened.plug.setChunk(rig.save(), false));
        EXPECT_EQ(reopened.plug.getParameter(kGain), 1);

        rig.plug.recallSnapshot(0);
        EXPECT_EQ(rig.plug.getParameter(kGain), 0);
    }
}

} // namespace
} // namespace kelvanor::test
