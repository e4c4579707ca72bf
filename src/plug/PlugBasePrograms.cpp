#include "plug/PlugBase.h"

#include "plug/PlugEditor.h"
#include "plug/ScopedFlag.h"

namespace kelvanor {
namespace {

bool isProgram(int program)
{
    return program >= 0 && program < kNumPrograms;
}

bool isSnapshot(int row)
{
    return row >= 0 && row < kNumSnapshots;
}

} // namespace

void PlugBase::setProgram(int program)
{
    if (!isProgram(program))
        return;
    currentProgram = program;
    recall(programs[program].values, Automate::kAllButSelector);
}

void PlugBase::setCurrentProgramIndex(int program)
{
    if (isProgram(program))
        currentProgram = program;
}

std::string PlugBase::getProgramName() const
{
    return programs[currentProgram].name;
}

void PlugBase::setProgramName(std::string_view name)
{
    setProgramNameIndexed(name, currentProgram);
}

std::optional<std::string> PlugBase::getProgramNameIndexed(int /*category*/, int program) const
{
    return isProgram(program) ? std::optional(programs[program].name) : std::nullopt;
}

void PlugBase::setProgramNameIndexed(std::string_view name, int program)
{
    if (isProgram(program))
        programs[program].rename(name);
}

void PlugBase::recallSnapshot(int row)
{
    if (!isSnapshot(row))
        return;
    currentSnapshot = row;
    recall(snapshots[row].values, recallAutomates ? Automate::kAllButSelector : Automate::kNothing);
}

void PlugBase::selectSnapshot(int row)
{
    if (!isSnapshot(row))
        return;

    // The host hears of the row before its values. Its echo may come after the user's next choice, and in
    // this order it still puts the values into their own row.
    AudioEffectX::beginEdit(snapshotSelectorParam);
    callHost(audioMasterAutomate, snapshotSelectorParam, 0, nullptr, selectorValueOf(row));
    setParameter(snapshotSelectorParam, selectorValueOf(row));
    AudioEffectX::endEdit(snapshotSelectorParam);
}

void PlugBase::setCurrentSnapshotIndex(int row)
{
    if (isSnapshot(row))
        currentSnapshot = row;
}

void PlugBase::storeSnapshot(int row)
{
    if (isSnapshot(row))
        snapshots[row].values = normalizedValues(params);
}

void PlugBase::recall(const ParamValues& values, Automate automate)
{
    for (int index = 0; index < kNumParams; ++index)
        params[index].setNormalized(values[index]);

    // The selector's value among `values` names whichever row was current when they were stored. Were the
    // host to echo that, it would recall that row in turn.
    if (isParameter(snapshotSelectorParam))
        params[snapshotSelectorParam].setNormalized(selectorValueOf(currentSnapshot));

    programs[currentProgram].values = snapshots[currentSnapshot].values = normalizedValues(params);
    if (!loading)
        announceValues(automate);
}

void PlugBase::announceValues(Automate automate)
{
    const ScopedFlag duringRecall(recalling);

    for (int index = 0; index < kNumParams && automate != Automate::kNothing; ++index) {
        if (automate == Automate::kAll || index != snapshotSelectorParam)
            setParameterAutomated(index, params[index].normalized);
    }

    updateDsp(true);

    if (!plugEditor)
        return;
    for (int index = 0; index < kNumParams; ++index)
        plugEditor->setParameter(index, params[index].normalized);
    plugEditor->showSnapshot(currentSnapshot);
}

} // namespace kelvanor
