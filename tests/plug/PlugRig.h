#pragma once

#include "platform/effect/AEffEditor.h"
#include "plug/GlobalSettings.h"
#include "plug/Plug.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace kelvanor::test {

/// Gives each test the registry of a new user, whose bank folder is empty.
class PlugTest : public testing::Test {
protected:
    PlugTest();
    ~PlugTest() override;

    /// Chooses a setting's option by its label. An instance takes it up in `applySettings`.
    static void choose(std::string_view setting, std::string_view label);
    static void writeRegistry(std::string_view valueName, std::string_view text);

    ScratchFolder bankFolder;
};

/// Remembers what it was last shown, and keeps the selection in the state as the real editor does.
class RecordingEditor : public AEffEditor, public PlugEditor {
public:
    explicit RecordingEditor(Plug& owner) : AEffEditor(&owner), plug(owner) {}

    void setParameter(int index, float value) override { shown[index] = value; }
    void showProgram(int program) override { shownProgram = program; }
    void showSnapshot(int row) override { shownSnapshot = row; }
    void applyPreferences() override { ++preferencesApplied; }
    void saveEditorState(JSONNode& root, bool isPreset) override;
    void loadEditorState(const JSONNode& /*root*/, bool /*isPreset*/) override {}
    bool onWheel(float distance) override { return distance > 0; }

    std::map<int, float> shown;
    int shownProgram = 0;
    int shownSnapshot = 0;
    int preferencesApplied = 0;

private:
    Plug& plug;
};

/// When a host sends an automated value back.
enum class Echo { kNever, kAtOnce, kLater };

struct HostCall {
    int opcode = 0;
    int index = 0;
    float value = 0;

    bool operator==(const HostCall&) const = default;
};

/// An instance in a host that records what it is told.
class PlugRig {
public:
    explicit PlugRig(Echo echo = Echo::kNever, bool withEditor = true);
    PlugRig(Echo echo, const EditorFactory& makeEditor);

    RecordingEditor& editor() { return dynamic_cast<RecordingEditor&>(*plug.getEditor()); }
    std::vector<HostCall> callsOf(HostOpcode opcode) const;

    /// Sends back what a late echo holds, and what that causes. False if it does not come to rest.
    bool drain();

    /// Sets a parameter from the host, in the unit that the user sees, and leaves no rebuild pending.
    void set(int index, float real);
    /// One whole gesture in the editor.
    void edit(int index, float normalized);

    StateChunk save(bool isPreset = false);
    bool load(std::string_view text, bool isPreset = false);

    std::vector<HostCall> calls;

private:
    static std::intptr_t answer(AEffect* effect, std::int32_t opcode, std::int32_t index, std::intptr_t,
                                void*, float option);

    Echo echo;
    std::vector<HostCall> owed;

public:
    Plug plug;
};

ParamValues liveValues(const Plug& plug);

} // namespace kelvanor::test
