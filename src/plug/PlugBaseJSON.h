#pragma once

#include "docs/JSON.h"
#include "plug/PlugBase.h"
#include "plug/StateChunk.h"

namespace kelvanor {

/// Saves and loads the state as JSON: a bank is every program and snapshot, a preset the current program.
/// What a state leaves out keeps its value. [control thread]
class PlugBaseJSON : public PlugBase {
public:
    explicit PlugBaseJSON(audioMasterCallback host);

    /// Also frees the last chunk.
    void resume() override;

    std::span<const std::uint8_t> getChunk(bool isPreset) override;
    /// The host hears nothing while the state loads, and then each parameter's final value once. A state that
    /// loads empties the undo and redo lists.
    bool setChunk(std::span<const std::uint8_t> chunk, bool isPreset) override;

    /// Which snapshot and program are current: the members "currentAB" and "currentPreset" of a bank's
    /// "settings". Loading the bank selects them again, unless a member is missing or out of range.
    void writeSelection(JSONNode& settings) const;

protected:
    virtual JSONPtr saveStateToJson(bool isPreset);
    /// The tree that was applied; null, with nothing changed, if `text` is no state of that kind.
    virtual JSONPtr loadStateFromJson(std::string_view text, bool isPreset);

    /// Sees the root before any value is read.
    virtual void readStateExtras(const JSONNode& /*root*/) {}
    /// Brings a value from an older format up to date.
    virtual double convertLoadedValue(int /*index*/, double value) const { return value; }

private:
    void writeProgram(JSONNode& object, int program) const;
    void writeProgramParameters(JSONNode& object, int program) const;
    void writeSnapshotParameters(JSONNode& object, int row) const;

    void readBank(const JSONNode& root);
    void readProgram(const JSONNode& object, int program);
    void readProgramParameters(const JSONNode& object, int program);
    void readSnapshotParameters(const JSONNode& object, int row);
    void readParameters(const JSONNode& object, ParamValues& values) const;

    StateChunk chunkBuffer;
};

} // namespace kelvanor
