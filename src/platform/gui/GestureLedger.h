#pragma once

#include <functional>
#include <vector>

namespace kelvanor {

class CControl;
class CFrame;

/// The gestures that are open in one frame. Whatever its callers do, the editor hears for each tag a begin
/// and an end by turns: gestures on one tag nest into one, and an end without a begin is dropped.
/// [control thread]
class GestureLedger {
public:
    explicit GestureLedger(const CFrame& owner) : frame(owner) {}

    /// `control` is null for a gesture that was begun on the frame itself.
    void begin(int tag, CControl* control);
    /// The latest of the frame's own on this tag.
    void end(int tag);
    /// The control's latest, on the tag that it began with.
    void end(const CControl& control);
    void endAll(const std::function<bool(const CControl*)>& shouldEnd);

    bool isOpen(const CControl& control) const;

private:
    struct Gesture {
        int tag = 0;
        CControl* control = nullptr;
    };

    bool endLatest(const std::function<bool(const Gesture&)>& matches);
    bool isOpen(int tag) const;

    const CFrame& frame;
    std::vector<Gesture> open;
};

} // namespace kelvanor
