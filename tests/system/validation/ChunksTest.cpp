/*
 * Checks how an instance saves and loads its state. One test feeds damaged chunks to an instance
 * and expects each to be refused without a trace or loaded whole. Another carries random sessions
 * over to a fresh instance and compares values, texts and bytes, and the last loads one bank with
 * and without a decimal comma. The first two get their state from doRandomWork, whose generators
 * have fixed seeds, so the same numbers come again in the next run.
 */
#include "host/EditorWindow.h"
#include "support/DecimalComma.h"
#include "support/Inflated.h"
#include "system/Hosting.h"
#include "system/validation/Automation.h"

#include <gtest/gtest.h>

namespace kelvanor::test {
namespace {

using namespace host;
using namespace std::chrono_literals;
using enum AAX_Result;

// With N here, damagedCopiesOf makes 3 * N + 1 copies: 31 in a brief run and 121 in a full one.
constexpr int kDamagesOfAKind = KELVANOR_BRIEF_VALIDATION ? 10 : 40;

/// Random values in three snapshots. "Master Bypass" is the host's own to save.
void doRandomWork(Instance& instance, Random& random)
{
    for (int visit = 0; visit < 3; ++visit) {
        instance.set("A/B", snapshot(static_cast<int>(random() % 8)));
        instance.deliverEchoes();
        automateAll(instance, random, {"A/B", "Master Bypass"});
    }
}

/// Each parameter's name and text, as a host shows them.
std::vector<std::string> textsOf(const Instance& instance)
{
    std::vector<std::string> texts;
    for (const Parameter& parameter : instance.parameters())
        texts.push_back(parameter.name + ": " +
                        instance.text(parameter.name, instance.value(parameter.name)));
    return texts;
}

enum class Form { kControls, kBank, kPlainBank };
constexpr std::array kFormNames{"Controls", "Bank", "PlainBank"};

/// Empty, cut short, with one bit flipped, and random from some byte on.
std::vector<Bytes> damagedCopiesOf(const Bytes& whole, Random& random)
{
    // Either end has a structure of its own.
    constexpr std::size_t kEnd = 8;
    // Each of the four places is drawn with equal chance, so about half of the damage or more
    // falls in the first or last eight bytes. `whole` must hold at least eight bytes, or the
    // subtraction for the last place would wrap round.
    const auto randomPlace = [&] {
        const std::array places{random() % kEnd, random() % whole.size(), random() % whole.size(),
                                whole.size() - 1 - random() % kEnd};
        return places[random() % places.size()];
    };

    std::vector<Bytes> copies(1);
    for (int i = 0; i < kDamagesOfAKind; ++i) {
        copies.emplace_back(whole.data(), whole.data() + randomPlace());
        copies.emplace_back(whole)[randomPlace()] ^= 1 << random() % 8;
        Bytes& noise = copies.emplace_back(whole);
        // std::ref keeps one generator running on. Passed by value, a copy of it would make the
        // noise, and `random` itself would not advance.
        std::generate(noise.data() + randomPlace(), noise.data() + noise.size(), std::ref(random));
    }
    return copies;
}

class DamagedChunks : public testing::TestWithParam<Form> {
protected:
    // Declared before the instance, which is built from it and must be destroyed first.
    const Library library;
    Instance instance{library};
    Random random{static_cast<unsigned>(GetParam())};
};

// The names are picked by position, so kFormNames must list the forms in the order given here.
INSTANTIATE_TEST_SUITE_P(, DamagedChunks, testing::Values(Form::kControls, Form::kBank, Form::kPlainBank),
                         [](const auto& info) { return kFormNames.at(info.index); });

TEST_P(DamagedChunks, ChangeNothingOrLoadWhole)
{
    const AAX_Code id = GetParam() == Form::kControls ? kControlsChunk : kBankChunk;
    doRandomWork(instance, random);
    const Bytes saved = instance.getChunk(id);
    // Inflated, the bank takes its damage in the plain text instead of in the packed bytes.
    const Bytes whole = GetParam() == Form::kPlainBank ? bytesOf(inflated(saved)) : saved;

    // Moves the instance on from the saved state, so that a load that took effect can be told from
    // one that changed nothing.
    doRandomWork(instance, random);
    const Project before = Project::of(instance);
    const EditorWindow editor(instance);
    CheckedRenderer renderer(instance);
    for (const Bytes& damaged : damagedCopiesOf(whole, random)) {
        SCOPED_TRACE(testing::Message() << damaged.size() << " of " << whole.size() << " bytes, damaged from "
                                        << std::ranges::mismatch(damaged, whole).in1 - damaged.begin());
        // Emptied first, so that events found after a refusal can come only from this load or the
        // render after it.
        instance.takeEvents();
        const AAX_Result result = instance.setChunk(id, damaged);
        Sound sound = noiseFor(instance, 256);
        renderer.render(sound, 256);

        if (result != kSuccess) {
            EXPECT_TRUE(instance.takeEvents().empty());
            // Fatal, since the copies that follow are judged against `before` as well.
            ASSERT_TRUE(Project::of(instance) == before);
            continue;
        }

        // Plain text has no checksum, and a flipped bit may leave another bank that is as good. That one must
        // be whole too: it saves and loads as itself.
        const Bytes loaded = instance.getChunk(id);
        if (GetParam() != Form::kPlainBank) {
            EXPECT_TRUE(loaded == saved);
        }
        // Goes back to the old state first, so that equal bytes below come from the second load
        // and not from what the first left behind.
        before.restore(instance);
        ASSERT_EQ(instance.setChunk(id, loaded), kSuccess);
        EXPECT_TRUE(instance.getChunk(id) == loaded);
        before.restore(instance);
    }
    EXPECT_EQ(renderer.faults(), kNoFaults);
}

class RandomState : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(, RandomState, testing::Range(0, KELVANOR_BRIEF_VALIDATION ? 2 : 6));

TEST_P(RandomState, IsRestoredValueByValueAndByteForByteInAFreshInstance)
{
    // The session number picks the conditions: session 3 saves under echo 0, and restores under
    // echo 1 with an editor open. `session / 2` stays within the three echoes up to session 5, the
    // last of a full run.
    const int session = GetParam();
    Random random(session);
    const Library library;
    Instance saved(library, {.echo = static_cast<Echo>(session % 3)});
    showAnalyser(saved, session % kEditorPages);
    doRandomWork(saved, random);
    const Project project = Project::of(saved);

    Instance restored(library, {AAX_Stem::kMono, 96000, static_cast<Echo>(session / 2)});
    std::optional<EditorWindow> editor;
    if (session % 2 == 1)
        editor.emplace(restored);
    project.restore(restored);
    restored.settle();
    for (const Parameter& parameter : saved.parameters())
        EXPECT_EQ(static_cast<float>(restored.value(parameter.name)),
                  static_cast<float>(saved.value(parameter.name)))
            << parameter.name;
    EXPECT_EQ(textsOf(restored), textsOf(saved));
    EXPECT_TRUE(Project::of(restored) == project);

    // Only the bank knows the other snapshots.
    for (int row = 0; row < 8; ++row) {
        // Moves both instances together. `project` was taken earlier, as this changes the saved
        // one too.
        for (Instance* instance : {&saved, &restored}) {
            instance->set("A/B", snapshot(row));
            instance->deliverEchoes();
        }
        for (const Parameter& parameter : saved.parameters())
            EXPECT_NEAR(restored.value(parameter.name), saved.value(parameter.name), 1e-6)
                << parameter.name << " in snapshot " << row;
    }

    // A host's automation need not keep to the selector's steps.
    saved.set("A/B", 0.95);
    const Bytes bank = saved.getChunk(kBankChunk);
    Instance bankAlone(library);
    ASSERT_EQ(bankAlone.setChunk(kBankChunk, bank), kSuccess);
    EXPECT_TRUE(bankAlone.getChunk(kBankChunk) == bank);
}

/// All that the plug-in prints, or builds from text that it reads.
struct Appearance {
    Project project;
    std::vector<std::string> texts;
    system::Picture picture;
};

/// From a library loaded for the purpose, so that its resources and settings are read anew.
Appearance appearanceOf(const Bytes& bank)
{
    const Library library;
    Instance instance(library);
    // ASSERT_EQ would not compile here, since it returns from its function without a value.
    EXPECT_EQ(instance.setChunk(kBankChunk, bank), kSuccess);
    const EditorWindow editor(instance);
    system::runMessageLoop(100ms);
    return {Project::of(instance), textsOf(instance), editor.window().picture()};
}

TEST(Locale, ADecimalCommaChangesNoStateNoTextAndNoPixel)
{
    const Bytes bank =
        bytesOf(readText(std::filesystem::path(KELVANOR_SOURCE_FOLDER) / "examples" / "demo.kvb"));
    const Appearance expected = appearanceOf(bank);
    // Two empty pictures would be equal and prove nothing.
    ASSERT_FALSE(expected.picture.pixels.empty());

    // Made only after `expected`, so that the first appearance is built without it.
    const DecimalComma locale;
    const Appearance found = appearanceOf(bank);
    EXPECT_TRUE(found.project == expected.project);
    EXPECT_EQ(found.texts, expected.texts);
    EXPECT_TRUE(found.picture.pixels == expected.picture.pixels);
}

} // namespace
} // namespace kelvanor::test
