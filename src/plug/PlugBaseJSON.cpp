#include "plug/PlugBaseJSON.h"

#include "plug/PlugEditor.h"
#include "plug/ScopedFlag.h"
#include "plug/TagNameTable.h"

#include <algorithm>
#include <cmath>

namespace kelvanor {
namespace {

constexpr std::string_view kProgramsKey = "presets";
constexpr std::string_view kSnapshotsKey = "AB";
constexpr std::string_view kParametersKey = "parameters";
constexpr std::string_view kNameKey = "name";
constexpr std::string_view kCurrentSnapshotKey = "currentAB";
constexpr std::string_view kCurrentProgramKey = "currentPreset";

/// Numbers are printed to six decimals, but those below the last of them with an exponent.
constexpr double kStepsInOne = 1e6;
constexpr float kFinestStep = 1e-6f;

bool isState(const JSONNode* root, bool isPreset)
{
    if (isPreset)
        return getJSONObjectItem(root, kParametersKey) || getJSONObjectItem(root, kNameKey);
    return getJSONObjectItem(root, kProgramsKey) || getJSONObjectItem(root, kSnapshotsKey);
}

/// -1, which selects nothing, if the member is missing.
int selectionIn(const JSONNode* settings, std::string_view key)
{
    const JSONNode* member = getJSONObjectItem(settings, key);
    return member ? member->valueInt : -1;
}

/// -1 for any other name. The value alone cannot tell, since `kNumPrograms` has that of a parameter.
int parameterNamed(std::string_view name)
{
    const int id = tagIdFromName(name);
    return id >= 0 && id < kNumParams && tagNameFromId(id) == name ? id : -1;
}

/// Rounded as it will be printed, so that it prints the same after a reload; but never across the point at
/// which a switch or a choice changes.
double valueToSave(float value, const ParamRange& range)
{
    if (value < kFinestStep)
        return value;
    double steps = std::nearbyint(value * kStepsInOne);
    const auto reloaded = static_cast<float>(steps / kStepsInOne);
    if (range.stepCount() != 0 && normalizedToReal(reloaded, range) != normalizedToReal(value, range))
        steps += reloaded < value ? 1 : -1;
    return steps / kStepsInOne;
}

void writeParameters(JSONNode& object, const ParamValues& values)
{
    JSONNode& parameters = *addJSONItemToObject(object, kParametersKey, createJSONObject());
    for (int index = 0; index < kNumParams; ++index) {
        const double value = valueToSave(values[index], kParamDefaults[index].range);
        addJSONItemToObject(parameters, tagNameFromId(index), createJSONNumber(value));
    }
}

} // namespace

PlugBaseJSON::PlugBaseJSON(audioMasterCallback host) : PlugBase(host)
{
    record.flags |= kEffectProgramsAreChunks;
}

void PlugBaseJSON::resume()
{
    chunkBuffer = StateChunk();
    PlugBase::resume();
}

std::span<const std::uint8_t> PlugBaseJSON::getChunk(bool isPreset)
{
    chunkBuffer = zipChunk(printJSONFormatted(*saveStateToJson(isPreset)));
    return chunkBuffer;
}

JSONPtr PlugBaseJSON::saveStateToJson(bool isPreset)
{
    JSONPtr root = createJSONObject();
    if (isPreset) {
        writeProgram(*root, currentProgram);
        return root;
    }

    JSONNode& programList = *addJSONItemToObject(*root, kProgramsKey, createJSONArray());
    for (int program = 0; program < kNumPrograms; ++program)
        writeProgram(*addJSONItemToArray(programList, createJSONObject()), program);

    JSONNode& snapshotList = *addJSONItemToObject(*root, kSnapshotsKey, createJSONArray());
    for (int row = 0; row < kNumSnapshots; ++row)
        writeSnapshotParameters(*addJSONItemToArray(snapshotList, createJSONObject()), row);
    return root;
}

void PlugBaseJSON::writeProgram(JSONNode& object, int program) const
{
    writeProgramParameters(object, program);
    addJSONItemToObject(object, kNameKey, createJSONString(programs[program].name));
}

void PlugBaseJSON::writeProgramParameters(JSONNode& object, int program) const
{
    writeParameters(object, programs[program].values);
}

void PlugBaseJSON::writeSnapshotParameters(JSONNode& object, int row) const
{
    // The current row is what a reload makes live. After a bank without a selection it may hold other values.
    writeParameters(object, row == getCurrentSnapshot() ? normalizedValues(params) : snapshots[row].values);
}

void PlugBaseJSON::writeSelection(JSONNode& settings) const
{
    addJSONItemToObject(settings, kCurrentSnapshotKey, createJSONNumber(getCurrentSnapshot()));
    addJSONItemToObject(settings, kCurrentProgramKey, createJSONNumber(currentProgram));
}

bool PlugBaseJSON::setChunk(std::span<const std::uint8_t> chunk, bool isPreset)
{
    bool loaded = false;
    if (const auto text = unzipChunk(chunk)) {
        const ScopedFlag duringRecall(recalling);
        const ScopedFlag duringLoad(loading);
        loaded = loadStateFromJson(*text, isPreset) != nullptr;
    }
    if (!loaded) {
        updateDsp(true);
        return false;
    }

    // The steps led to the values before the load, and would write them into the programs just loaded.
    clearUndoHistory();
    announceValues(Automate::kAll);
    if (plugEditor)
        plugEditor->showProgram(currentProgram);
    return true;
}

JSONPtr PlugBaseJSON::loadStateFromJson(std::string_view text, bool isPreset)
{
    JSONPtr root = parseJSON(text);
    if (!isState(root.get(), isPreset))
        return nullptr;

    readStateExtras(*root);
    if (isPreset) {
        readProgram(*root, currentProgram);
        PlugBase::setProgram(currentProgram);
    } else {
        readBank(*root);
    }
    return root;
}

void PlugBaseJSON::readBank(const JSONNode& root)
{
    const JSONNode* programList = getJSONObjectItem(&root, kProgramsKey);
    const int programCount = std::min<int>(getJSONArraySize(programList), kNumPrograms);
    for (int program = 0; program < programCount; ++program)
        readProgram(*programList->children[program], program);

    // Recalling the selected row overwrites the selected program. So where the bank brings that program, the
    // row is first filled from it, in case the bank leaves the row out.
    const JSONNode* settings = getJSONObjectItem(&root, kSettingsKey);
    const int selectedRow = selectionIn(settings, kCurrentSnapshotKey);
    setCurrentProgramIndex(selectionIn(settings, kCurrentProgramKey));
    if (currentProgram < programCount)
        setCurrentSnapshotIndex(selectedRow);
    PlugBase::setProgram(currentProgram);

    if (const JSONNode* list = getJSONObjectItem(&root, kSnapshotsKey)) {
        for (int row = 0; row < std::min(getJSONArraySize(list), kNumSnapshots); ++row)
            readSnapshotParameters(*list->children[row], row);
    } else {
        for (int row = 0; row < kNumSnapshots; ++row)
            storeSnapshot(row);
    }
    recallSnapshot(selectedRow);
}

void PlugBaseJSON::readProgram(const JSONNode& object, int program)
{
    const JSONNode* name = getJSONObjectItem(&object, kNameKey);
    if (name && name->type == kJSONString)
        setProgramNameIndexed(name->valueString, program);
    readProgramParameters(object, program);
}

void PlugBaseJSON::readProgramParameters(const JSONNode& object, int program)
{
    readParameters(object, programs[program].values);
}

void PlugBaseJSON::readSnapshotParameters(const JSONNode& object, int row)
{
    readParameters(object, snapshots[row].values);
}

void PlugBaseJSON::readParameters(const JSONNode& object, ParamValues& values) const
{
    const JSONNode* parameters = getJSONObjectItem(&object, kParametersKey);
    if (!parameters)
        return;
    for (const JSONPtr& member : parameters->children) {
        const int index = parameterNamed(member->name);
        const double value = member->type == kJSONNumber ? member->valueDouble : 0;
        if (isParameter(index) && std::isfinite(value))
            values[index] = static_cast<float>(std::clamp(convertLoadedValue(index, value), 0.0, 1.0));
    }
}

} // namespace kelvanor
