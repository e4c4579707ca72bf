/*
 * Tests the built library without looking inside: its description, its exports, its page table,
 * and what stays behind once instances and the library are gone. The description is compared with
 * fixed numbers and with what the exports report. The last two tests share expectNoGrowth, which
 * repeats a round of use and compares heap and system objects before and after. One of them loads
 * the library anew in each round, the other keeps it loaded.
 */
#include "docs/XML.h"
#include "host/EditorWindow.h"
#include "system/Hosting.h"
#include "system/Machine.h"

#include <gtest/gtest.h>

namespace kelvanor::test {
namespace {

using namespace host;
using enum AAX_Result;

TEST(Library, DescribesAMonoAndAStereoComponent)
{
    const Library library;
    ASSERT_EQ(library.description().effects.size(), 1u);
    const Effect& effect = library.effect();
    EXPECT_TRUE(effect.id.ends_with(".Kelvanor.aax")) << effect.id;
    EXPECT_TRUE(effect.properties.empty());
    ASSERT_EQ(effect.meters.size(), 6u);
    EXPECT_EQ(effect.meters.back().id, 0x67726D32u);
    EXPECT_EQ(effect.meters.back().properties, (Properties{{AAX_Property{200}, 3}, {AAX_Property{201}, 0}}));

    // As numbers, since projects hold them.
    using Numbers = std::map<int, std::uint32_t>;
    const std::array<Numbers, 2> expected{{
        {{11, 0x5441524E}, {12, 0x4B454C56}, {13, 0x52544D4E}, {14, 0x41534D4E}, {51, 1}, {52, 1}, {60, 1}},
        {{11, 0x5441524E},
         {12, 0x4B454C56},
         {13, 0x52545354},
         {14, 0x41535354},
         {51, 65538},
         {52, 65538},
         {60, 1}},
    }};
    // The loop below indexes the components by the expected ones, so a different count must stop
    // the test here.
    ASSERT_EQ(effect.components.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Numbers found;
        for (const auto& [property, value] : effect.components[i].properties)
            found[static_cast<int>(property)] = value;
        // Whole maps are compared, so a property too many fails just like one that is missing or
        // has another value.
        EXPECT_EQ(found, expected[i]);
        EXPECT_EQ(effect.components[i].fields.size(), 10u);
    }
}

TEST(Library, ExportsAgreeWithTheDescriptionAndKnowOfLiveObjects)
{
    const Library library;
    const Library::Exports& exports = library.exports();
    EXPECT_EQ(exports.startup(kProtocolVersion + 1), kWrongVersion);
    EXPECT_EQ(exports.registerPlugin(nullptr), kNotServed);

    std::map<AAX_Procedure, AAX_Factory> classes;
    AAX_Procedure procedure{};
    // Indexes are asked for from 0 until one is refused, which is how the number of classes is
    // found.
    for (int index = 0; exports.registerComponent(index, &procedure) == kSuccess; ++index)
        EXPECT_EQ(exports.getClassFactory(procedure, &classes[procedure]), kSuccess);
    EXPECT_EQ(classes, library.effect().factories);

    // The GUI object keeps the instance alive, though the host has let go of it and its controller has gone.
    auto gui = library.create<AAX_IEffectGUI>(AAX_Procedure::kCreateGUI);
    {
        Instance instance(library);
        ASSERT_EQ(gui->Initialize(&instance), kSuccess);
        instance.set("Mode", 1);
    }
    // Runs on after the instance's block has ended, so timers get the chance to fire without the
    // host's instance.
    system::runMessageLoop(std::chrono::milliseconds(60));
    EXPECT_TRUE(isAnyTimerRunning());
    // Stops the timers, but the GUI object itself still counts as live, so the library may be
    // unloaded only after the reset below.
    gui->Uninitialize();
    EXPECT_FALSE(isAnyTimerRunning());
    EXPECT_EQ(exports.canUnloadNow(), kStillInUse);
    gui.reset();
    EXPECT_EQ(exports.canUnloadNow(), kSuccess);
}

TEST(Library, PageTableNamesEveryParameterByItsIdentifier)
{
    const Library library;
    const Instance instance(library);
    const auto file = system::programFolder() / library.effect().resources.at(AAX_Resource::kPageTable);
    const auto document = parseXML(readText(file));
    ASSERT_EQ(document->errorText, "");

    // Put in by hand, so the test does not depend on the file listing the bypass, which the
    // instance does report among its parameters.
    std::map<std::string, std::string> listed{{"Master Bypass", "MasterBypassID"}};
    for (const XMLElement* page = document->child; page; page = page->ordered)
        for (const XMLElement* control = page->child; control; control = control->ordered)
            listed[control->attributes.at(1).value] = control->attributes.at(0).value;

    // Both maps go from name to identifier, so a parameter missing on either side fails, as does a
    // wrong identifier.
    std::map<std::string, std::string> expected;
    for (const Parameter& parameter : instance.parameters())
        expected[parameter.name] = parameter.id;
    EXPECT_EQ(listed, expected);
}

void makeUseAndRelease(const Library& library, bool withEditor)
{
    Instance mono(library, {AAX_Stem::kMono});
    std::optional<Instance> stereo(std::in_place, library);
    const Instance third(library);
    ASSERT_EQ(mono.setChunk(kBankChunk, bytesOf(R"({"presets": [{"parameters": {"kMode": 1}}]})")), kSuccess);
    // Goes while an older and a newer instance live on, so removal from the middle is covered too.
    stereo.reset();
    // Declared last and so destroyed first, before the instance that it shows.
    const auto editor = withEditor ? std::make_unique<EditorWindow>(mono) : nullptr;
    system::runMessageLoop(std::chrono::milliseconds(withEditor ? 40 : 1));
}

void expectNoGrowth(int rounds, const std::function<void(bool withEditor)>& round)
{
    constexpr int kEditorEvery = 25;
    // Both warm-up rounds open an editor, so what only an editor loads is there before the first
    // count.
    round(true); // The system loads what it needs once.
    round(true);
    const Holdings before = holdings();
    for (int done = 0; done < rounds; ++done)
        round(done % kEditorEvery == 0);
    // With 100 rounds, the editor has opened in rounds 0, 25, 50 and 75; with 50 rounds, in 0 and
    // 25.
    const Holdings after = holdings();
    // The heap may differ by heapBlur, but system objects must match exactly.
    EXPECT_LE(after.heapBytes - before.heapBytes, heapBlur());
    EXPECT_EQ(after.systemObjects, before.systemObjects);
    EXPECT_FALSE(isAnyTimerRunning());
}

TEST(Library, AHundredLoadsLeaveNothingBehind)
{
    expectNoGrowth(100, [](bool withEditor) {
        // The temporary library lives until the end of this statement, so it has been unloaded
        // when the next line looks.
        makeUseAndRelease(Library(), withEditor);
        ASSERT_FALSE(system::isModuleLoaded(Library::defaultFile()));
    });
}

TEST(Library, InstancesLeaveNothingBehindWhileItStaysLoaded)
{
    const Library library;
    // The library outlives the rounds, so memory that an instance leaves in it is not hidden by
    // unloading.
    expectNoGrowth(50, [&](bool withEditor) { makeUseAndRelease(library, withEditor); });
}

} // namespace
} // namespace kelvanor::test
