#pragma once

#include "plug/PlugParam.h"

#include <optional>
#include <vector>

namespace kelvanor {

/// A parameter, and a normalised value that it had.
struct UndoEntry {
    int index = 0;
    float value = 0;
};

/// One step for each gesture that changed its parameter. A step restores one value and depends on no other,
/// so a new edit leaves the redo list alone. [control thread]
class UndoHistory {
public:
    void beginGesture(UndoEntry before);
    void endGesture(UndoEntry after);

    /// The value to restore, if there is one. The one that it replaces in `params` goes on the other list.
    std::optional<UndoEntry> undo(const ParamTable& params);
    std::optional<UndoEntry> redo(const ParamTable& params);

    void clear();

private:
    std::vector<UndoEntry> undoList;
    std::vector<UndoEntry> redoList;
};

} // namespace kelvanor
