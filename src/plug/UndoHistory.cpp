/*
 * Keeps two stacks of parameter values, and each undo or redo moves one step between them. The
 * caller applies the returned entry.
 */
#include "plug/UndoHistory.h"

#include <algorithm>

namespace kelvanor {
namespace {

std::optional<UndoEntry> step(std::vector<UndoEntry>& from, std::vector<UndoEntry>& to,
                              const ParamTable& params)
{
    if (from.empty())
        return {};
    // Copied, because pop_back ends the life of the element that back() refers to.
    const UndoEntry entry = from.back();
    from.pop_back();
    to.push_back({entry.index, params[entry.index].normalized});
    return entry;
}

} // namespace

void UndoHistory::beginGesture(UndoEntry before)
{
    undoList.push_back(before);
}

void UndoHistory::endGesture(UndoEntry after)
{
    // Gestures overlap when a drag moves several parameters, so this one's entry need not be the last.
    const auto before = std::ranges::find(undoList.rbegin(), undoList.rend(), after.index, &UndoEntry::index);
    // A gesture that ended at its starting value leaves no step. The base() of a reverse iterator
    // lies one element after it, hence std::next.
    if (before != undoList.rend() && before->value == after.value)
        undoList.erase(std::next(before).base());
}

std::optional<UndoEntry> UndoHistory::undo(const ParamTable& params)
{
    return step(undoList, redoList, params);
}

std::optional<UndoEntry> UndoHistory::redo(const ParamTable& params)
{
    return step(redoList, undoList, params);
}

void UndoHistory::clear()
{
    undoList.clear();
    redoList.clear();
}

} // namespace kelvanor
