/*
 * Puts a plug into a small recording host and keeps the global settings of one test from reaching
 * the next. Calls from the plug arrive in answer, which finds its rig through the effect's user
 * pointer, records them and, if asked, echoes automation at once or keeps it for drain. The
 * fixture rebuilds the registry key and reloads the one shared GlobalSettings, so a plug must be
 * made after the fixture's constructor has run.
 */
#include "plug/PlugRig.h"

#include "platform/os/Files.h"
#include "platform/os/Registry.h"
#include "platform/os/Resources.h"

#include <algorithm>

namespace kelvanor::test {

PlugTest::PlugTest()
{
    os::removeRegistryKey(GlobalSettings::registryKey);
    // Written before load, which would otherwise read a registry without the folder.
    writeRegistry("Path", os::utf8FromPath(bankFolder.path()));
    GlobalSettings::instance().load();
}

PlugTest::~PlugTest()
{
    // Members of a derived fixture, such as its rig, are already gone by now, so nothing they
    // write while closing outlives the key.
    os::removeRegistryKey(GlobalSettings::registryKey);
}

void PlugTest::choose(std::string_view setting, std::string_view label)
{
    GlobalSettings& store = GlobalSettings::instance();
    store.initDefaults(os::findTextResource("defaults", "json"));
    for (int index = 0; index < store.settingCount(); ++index) {
        for (int option = 0; option < store.optionCount(index); ++option) {
            if (store.settingName(index) == setting && store.optionText(index, option) == label)
                return store.setValue(setting, option);
        }
    }
    // FAIL marks the test and leaves this function only; the caller carries on with the old
    // option.
    FAIL() << setting << " has no option " << label;
}

void PlugTest::writeRegistry(std::string_view valueName, std::string_view text)
{
    ASSERT_TRUE(os::writeRegistryText(GlobalSettings::registryKey, valueName, text));
}

void RecordingEditor::saveEditorState(JSONNode& root, bool isPreset)
{
    JSONNode& settings = *addJSONItemToObject(root, "settings", createJSONObject());
    if (!isPreset)
        plug.writeSelection(settings);
    addJSONItemToObject(settings, "currentPage", createJSONNumber(0));
}

PlugRig::PlugRig(Echo echo, bool withEditor)
    : PlugRig(echo,
              [=](Plug& owner) { return withEditor ? std::make_unique<RecordingEditor>(owner) : nullptr; })
{}

// The plug is declared last, so echo and owed exist before its constructor can call the host.
// Until user is set below, answer finds no rig, returns 0 and records nothing.
PlugRig::PlugRig(Echo echo, const EditorFactory& makeEditor) : echo(echo), plug(answer, makeEditor)
{
    plug.getAeffect()->user = this;
}

std::intptr_t PlugRig::answer(AEffect* effect, std::int32_t opcode, std::int32_t index, std::intptr_t, void*,
                              float option)
{
    auto* rig = static_cast<PlugRig*>(effect->user);
    if (!rig)
        return 0;

    // Recorded before any echo, because setParameter may call back into this function and the
    // outer call should come first.
    rig->calls.push_back({opcode, index, option});
    // Only real parameters are echoed, not the editor's tags, which lie above kNumParams.
    if (opcode == audioMasterAutomate && index < kNumParams) {
        if (rig->echo == Echo::kAtOnce)
            rig->plug.setParameter(index, option);
        else if (rig->echo == Echo::kLater)
            rig->owed.push_back(rig->calls.back());
    }
    return 0;
}

std::vector<HostCall> PlugRig::callsOf(HostOpcode opcode) const
{
    std::vector<HostCall> found = calls;
    std::erase_if(found, [=](const HostCall& call) { return call.opcode != opcode; });
    return found;
}

bool PlugRig::drain()
{
    for (int round = 0; round < 10; ++round) {
        // The list is taken out first, since setParameter may add to owed while the loop runs.
        // Such additions wait for the next round, and ten rounds bound an echo that feeds itself.
        for (const HostCall& call : std::exchange(owed, {}))
            plug.setParameter(call.index, call.value);
    }
    return owed.empty();
}

void PlugRig::set(int index, float real)
{
    // The conversion uses the Scale and FShift in force now, so set those before a value that
    // depends on them.
    plug.setParameter(index, plug.toNormalizedValue(index, real));
    plug.updateDsp(true);
}

void PlugRig::edit(int index, float normalized)
{
    plug.beginEdit(index);
    plug.setParameterAutomated(index, normalized);
    plug.endEdit(index);
}

StateChunk PlugRig::save(bool isPreset)
{
    const auto chunk = plug.getChunk(isPreset);
    return {chunk.begin(), chunk.end()};
}

bool PlugRig::load(std::string_view text, bool isPreset)
{
    // On the heap and without a NUL, so that the sanitizer sees a read past the end.
    return plug.setChunk(StateChunk(text.begin(), text.end()), isPreset);
}

ParamValues liveValues(const Plug& plug)
{
    ParamValues values{};
    for (int index = 0; index < kNumParams; ++index)
        values[index] = plug.getParameter(index);
    return values;
}

} // namespace kelvanor::test
