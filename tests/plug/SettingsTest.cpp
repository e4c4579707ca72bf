/*
 * Checks how global settings and default banks are found, replaced by defaults and written back.
 * Most tests put a text in the registry, have the shared store load it, and then create a plug,
 * which fills gaps or reads a bank on construction. The store is a single instance, so a new
 * registry text counts once load() has run.
 */
#include "plug/PlugRig.h"

#include "platform/os/Files.h"

namespace kelvanor::test {
namespace {

class Settings : public PlugTest {
protected:
    void startWith(std::string_view globals)
    {
        writeRegistry("globals", globals);
        store.load();
    }

    // "none" marks a missing value, which an empty saved text would not show.
    static std::string globals() { return GlobalSettings::readRegistry("globals", 8192).value_or("none"); }

    // The name goes into the JSON as it is, so it must hold nothing that needs escaping.
    void writeBank(const std::filesystem::path& name, std::string_view programName) const
    {
        const std::string text = std::string(R"({"presets":[{"name":")").append(programName).append("\"}]}");
        ASSERT_TRUE(os::writeFile(bankFolder / name, zipChunk(text)));
    }

    GlobalSettings& store = GlobalSettings::instance();
};

TEST_F(Settings, TheFirstInstanceSavesTheDefaultsUnlessAnObjectIsThere)
{
    ASSERT_EQ(globals(), "none");
    createPlug(nullptr);
    const std::string defaults = globals();
    EXPECT_TRUE(defaults.starts_with(R"({"MouseWheel Sensitivity":0,"Meter Type":0,)")) << defaults;
    EXPECT_TRUE(defaults.ends_with(R"("Show True Q":0,"A/B Automation":1})")) << defaults;
    EXPECT_EQ(getJSONArraySize(parseJSON(defaults).get()), 33);

    // An empty text, one cut short, and four that are valid JSON but no object. Each is replaced
    // by the full defaults.
    for (const std::string_view damaged : {"", "{\"Meter", "7", "[1,2]", "\"text\"", "null"}) {
        startWith(damaged);
        EXPECT_FALSE(store.hasSavedValues()) << damaged;
        createPlug(nullptr);
        EXPECT_EQ(globals(), defaults) << damaged;
    }
}

TEST_F(Settings, SavedValuesComeBeforeDefaultsAndEachChangeIsWritten)
{
    // Blanks before the object and words after it do no harm, and names match whatever their case.
    startWith(R"( {"meter type":2,"Solo Mode":"x"} and more)");
    createPlug(nullptr);
    EXPECT_EQ(store.getValue("Meter Type"), 2);
    EXPECT_EQ(store.getValue("fft ir len"), 1);
    EXPECT_EQ(store.getValue("No such setting"), GlobalSettings::kUnknownSetting);

    store.setValue("Solo Mode", 1);
    store.setValue("Hide Mouse", 1);
    // Just the values that were saved or set are written, without the defaults. The existing key
    // keeps its spelling, "x" is replaced in its place, the new setting goes last and the trailing
    // words are gone.
    EXPECT_EQ(globals(), R"({"meter type":2,"Solo Mode":1,"Hide Mouse":1})");
}

TEST_F(Settings, AnOptionOutsideItsListCountsAsTheDefault)
{
    startWith(R"({"FFT IR Len":7,"Meter Type":-5,"Analyser Decay":1e30,"FFT Update throttle":-2147483648})");
    PlugRig rig;
    // getValue returns the stored number as it is; getOption is what falls back to the default.
    EXPECT_EQ(store.getValue("FFT IR Len"), 7);
    EXPECT_EQ(store.getOption("Analyser Decay"), 2);
    EXPECT_EQ(store.getOption("Meter Type"), 0);

    rig.set(kMode, kModeLinearPhase);
    rig.plug.updateLatency();
    // Option 7 is not in the list, so the latency is that of the default length.
    EXPECT_EQ(rig.plug.getAeffect()->initialDelay, 4096);
}

TEST_F(Settings, TheListIsThatOfTheResource)
{
    createPlug(nullptr);
    EXPECT_EQ(store.settingName(14), "FFT IR Len");
    EXPECT_EQ(store.optionText(14, 3), "128k");
    // This setting has options 0 to 3, and index 33 below is one past the last setting. Both give
    // empty results.
    EXPECT_EQ(store.optionText(14, 4), "");
    EXPECT_EQ(store.settingPage(16), 2);
    EXPECT_EQ(store.settingName(33), "");
    EXPECT_EQ(store.optionCount(33), 0);
}

TEST_F(Settings, TheEditorFollowsEachApplication)
{
    PlugRig rig;
    // Compared with a count taken beforehand, as creating the plug may already have applied the
    // preferences.
    const int before = rig.editor().preferencesApplied;
    rig.plug.resume();
    EXPECT_EQ(rig.editor().preferencesApplied, before + 1);
}

TEST_F(Settings, ANewInstanceReadsTheDefaultBankOrElseTheFactoryBank)
{
    // The bank is read on construction, so each check builds a new plug. Without any bank the name
    // is "None"; a default bank wins over the factory bank.
    EXPECT_EQ(Plug(nullptr).getProgramName(), "None");
    writeBank("Factory Bank.kvb", "Factory");
    EXPECT_EQ(Plug(nullptr).getProgramName(), "Factory");
    EXPECT_EQ(Plug(nullptr).getDefaultBankPath(), bankFolder / "Default Bank.kvb");
    writeBank("Default Bank.kvb", "Mine");
    EXPECT_EQ(Plug(nullptr).getProgramName(), "Mine");

    // An empty path counts as none, and the programs folder takes its place.
    writeRegistry("Path", "");
    EXPECT_EQ(Plug(nullptr).getDefaultBankPath(),
              os::programsFolder() / "Tarnwick/Kelvanor/Default Bank.kvb");
}

} // namespace
} // namespace kelvanor::test
