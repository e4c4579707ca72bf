#include "plug/PlugBase.h"

#include "plug/PlugEditor.h"
#include "plug/ValueText.h"

#include <algorithm>
#include <cmath>

namespace kelvanor {

void PlugBase::setParameter(int index, float value)
{
    if (!std::isfinite(value))
        return;

    if (isParameter(index)) {
        value = std::clamp(value, 0.0f, 1.0f);
        if (index == snapshotSelectorParam) {
            const int row = static_cast<int>(toRealValue(index, value));
            if (row != currentSnapshot && !recalling) {
                recallSnapshot(row);
                return;
            }
            // Many values name this row, and a reload would bring back this one.
            value = selectorValueOf(currentSnapshot);
        }
        store(index, value);
        // A recall ends by doing the rest, once for all of its values.
        if (recalling)
            return;
        updateDsp(false);
    }

    if (plugEditor)
        plugEditor->setParameter(index, value);
}

void PlugBase::store(int index, float value)
{
    // The host's echo is no edit. A bank may hold a current snapshot that differs from its current program,
    // and the echo of the load must not overwrite the one with the other.
    if (value == params[index].normalized)
        return;
    params[index].setNormalized(value);
    programs[currentProgram].values[index] = value;
    snapshots[currentSnapshot].values[index] = value;
}

float PlugBase::getParameter(int index) const
{
    return isParameter(index) ? params[index].normalized : 0;
}

float PlugBase::getParameterDefault(int index) const
{
    return isParameter(index) ? kParamDefaults[index].normalized : 0;
}

float PlugBase::getParameterRealValue(int index) const
{
    return isParameter(index) ? params[index].value : 0;
}

float PlugBase::toRealValue(int index, float normalized) const
{
    return isParameter(index) ? normalizedToReal(normalized, params[index].range) : 0;
}

float PlugBase::toNormalizedValue(int index, float real) const
{
    return isParameter(index) ? realToNormalized(real, params[index].range) : 0;
}

std::string PlugBase::getParameterName(int index) const
{
    return std::string(isParameter(index) ? params[index].name : "");
}

std::string PlugBase::getParameterLabel(int index) const
{
    return std::string(isParameter(index) ? params[index].label : "");
}

std::string PlugBase::getParameterDisplay(int index) const
{
    return getParameterValueText(index, false);
}

std::string PlugBase::getParameterValueText(int index, bool noteNames) const
{
    return formatParameterValue(index, getParameter(index), noteNames);
}

std::string PlugBase::formatParameterValue(int index, float normalized, bool /*noteNames*/) const
{
    return isParameter(index) ? valueText(params[index], toRealValue(index, normalized), kPlainFormat) : "";
}

int PlugBase::getParameterStepCount(int index) const
{
    return isParameter(index) ? params[index].range.stepCount() : 0;
}

int PlugBase::getParameterStepSize(int index) const
{
    return isParameter(index) ? params[index].range.stepSize() : 1;
}

bool PlugBase::beginEdit(int index)
{
    if (isParameter(index))
        history.beginGesture({index, params[index].normalized});
    return AudioEffectX::beginEdit(index);
}

bool PlugBase::endEdit(int index)
{
    if (isParameter(index))
        history.endGesture({index, params[index].normalized});
    updateDsp(true);
    return AudioEffectX::endEdit(index);
}

void PlugBase::undo()
{
    restore(history.undo(params));
}

void PlugBase::redo()
{
    restore(history.redo(params));
}

void PlugBase::restore(std::optional<UndoEntry> entry)
{
    if (!entry)
        return;
    // A gesture to the host, but none to the history.
    AudioEffectX::beginEdit(entry->index);
    setParameterAutomated(entry->index, entry->value);
    AudioEffectX::endEdit(entry->index);
}

} // namespace kelvanor
