/*
 * Lists the open gestures, oldest first, and works out from that list what to report. The editor
 * hears only the first begin and the last end on a tag, while a control's listener hears each of
 * its gestures. Every way to end one goes through `endLatest`.
 */
#include "platform/gui/GestureLedger.h"

#include "platform/gui/AEffGUIEditor.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CFrame.h"

#include <algorithm>

namespace kelvanor {
namespace {

CControlListener* listenerOf(const CControl* control)
{
    return control ? control->getActiveListener() : nullptr;
}

} // namespace

// The ledger is brought up to date before anybody is told, and the editor before the listener: either may
// close the frame, which ends what the ledger holds at that moment.

void GestureLedger::begin(int tag, CControl* control)
{
    // Asked before the entry is added, after which the answer would always be yes.
    const bool isFirst = !isOpen(tag);
    open.push_back({tag, control});
    if (isFirst && frame.getEditor())
        frame.getEditor()->beginEdit(tag);
    if (CControlListener* const listener = listenerOf(control))
        listener->controlBeginEdit(*control);
}

bool GestureLedger::endLatest(const std::function<bool(const Gesture&)>& matches)
{
    const auto latest = std::find_if(open.rbegin(), open.rend(), matches);
    if (latest == open.rend())
        return false;

    // A copy, since the erasure destroys the entry and the calls below may change the list.
    const Gesture gesture = *latest;
    // A reverse iterator's base lies one element further on, so the step makes it point at the
    // match itself.
    open.erase(std::next(latest).base());
    if (!isOpen(gesture.tag) && frame.getEditor())
        frame.getEditor()->endEdit(gesture.tag);
    if (CControlListener* const listener = listenerOf(gesture.control))
        listener->controlEndEdit(*gesture.control);
    return true;
}

void GestureLedger::end(int tag)
{
    endLatest([tag](const Gesture& gesture) { return gesture.tag == tag && !gesture.control; });
}

void GestureLedger::end(const CControl& control)
{
    endLatest([&](const Gesture& gesture) { return gesture.control == &control; });
}

void GestureLedger::endAll(const std::function<bool(const CControl*)>& shouldEnd)
{
    // Searches afresh each time, because the calls made for one gesture may add or end others.
    while (endLatest([&](const Gesture& gesture) { return shouldEnd(gesture.control); })) {
    }
}

bool GestureLedger::isOpen(const CControl& control) const
{
    return std::ranges::count(open, &control, &Gesture::control) > 0;
}

bool GestureLedger::isOpen(int tag) const
{
    return std::ranges::count(open, tag, &Gesture::tag) > 0;
}

} // namespace kelvanor
