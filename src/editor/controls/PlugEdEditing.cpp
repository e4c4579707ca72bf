// From the controls to the plug-in's parameters.
#include "editor/controls/PlugEd.h"

#include "editor/controls/CEQSlider.h"
#include "editor/controls/EQGraph.h"
#include "editor/controls/Rescale.h"
#include "editor/controls/TypedValue.h"
#include "plug/Plug.h"

namespace kelvanor {
namespace {

using Group = LinkedGroups::Group;

constexpr float kFlatGain = 0.5f;

bool keepsCurve(const CControl& control)
{
    const auto* slider = dynamic_cast<const CEQSlider*>(&control);
    return slider && slider->isAltDrag() && (control.getTag() == kScale || control.getTag() == kFShift);
}

} // namespace

void PlugEd::beginEdit(int index)
{
    if (plug.isParameter(index))
        gestures.hold(index);
    else
        VGEditor::beginEdit(index);
}

void PlugEd::endEdit(int index)
{
    if (plug.isParameter(index))
        gestures.release(index);
    else
        VGEditor::endEdit(index);
    // AutoListen has given the bands their own shapes and gains back.
    showTrueQs();
}

void PlugEd::moveParameter(const CControl& control)
{
    const ParamChange move{control.getTag(), control.getValue()};
    // Taken once, before anything is applied, so that followers and rescaled bands are worked out
    // from the same starting point.
    const ParamValues values = gestures.values();

    // Three outcomes: an ordinary move gives an empty list, and a curve-keeping one gives the band
    // changes that make up for it. No list at all means that the bands cannot make up for the
    // move, so it is refused and the control goes back to the stored value.
    const auto rescaled = keepsCurve(control) ? rescaleBands(move, values) : ParamChanges();
    if (!rescaled) {
        showAgain(move.index);
        return;
    }

    for (const ParamChange& change : linkedGroups.followersOf(move, values))
        gestures.apply(change);
    for (const ParamChange& change : *rescaled)
        gestures.apply(change);
    gestures.apply(move);
}

void PlugEd::setParameterFromString(int tag, std::string_view text, bool alternative)
{
    if (!plug.isParameter(tag))
        return;

    const bool asNote = alternative && hasNoteNames(plug.getParameterLabel(tag));
    // Text that reads as neither a number nor a request for the default changes nothing.
    const TypedValue typed = asNote ? readTypedNote(text) : readTypedNumber(text);
    if (typed.kind == TypedValue::Kind::kNumber) {
        // At a Scale of 0 no stored gain gives what was typed, so the one that waits for Scale is kept.
        if (!isAmong(bandGainParams, tag) || plug.getParameterRealValue(kScale) != 0)
            gestures.apply({tag, plug.toNormalizedValue(tag, typed.number)});
    } else if (typed.kind == TypedValue::Kind::kDefault)
        gestures.apply({tag, plug.getParameterDefault(tag)});
}

int PlugEd::controlModifierClicked(CControl& control, Buttons buttons)
{
    const int tag = control.getTag();
    // The mouse buttons are masked out, so that the comparisons below look at the keys alone.
    const Buttons keys = buttons & (os::kModifierKeys | kApple);

    // Shift or Control may be held as well, but the Apple key rules the reset out.
    if (tag == kGUIFlat && (keys & (kAlt | kApple)) == kAlt) {
        resetBands();
        return 1;
    }
    if (keys == (kControl | kShift) && isAmong(bandGainParams, tag)) {
        // Mirrors the gain about the middle of its range: 0.7 becomes 0.3, and a flat 0.5 stays
        // where it is.
        gestures.apply({tag, 1 - plug.getParameter(tag)});
        return 1;
    }
    // Shift only chooses the kind of link. The Apple key stays in the comparison, so holding it
    // prevents linking.
    if ((keys & ~kShift) == (kControl | kAlt))
        return toggleLink(tag, (keys & kShift) != 0 ? Group::kInverse : Group::kLinked) ? 1 : 0;
    return 0;
}

void PlugEd::flattenBands()
{
    // Gains that are already flat are skipped, so they cause no edit.
    for (const int index : bandGainParams)
        if (plug.getParameter(index) != kFlatGain)
            gestures.apply({index, kFlatGain});
}

void PlugEd::resetBands()
{
    // Relies on the order of the parameter list: everything numbered from kHPF2Bypass to kLPFOrder
    // is reset, so a parameter inserted between them is reset too.
    for (int index = kHPF2Bypass; index <= kLPFOrder; ++index)
        if (plug.getParameter(index) != plug.getParameterDefault(index))
            gestures.apply({index, plug.getParameterDefault(index)});
}

bool PlugEd::toggleLink(int tag, Group group)
{
    // The graph stands for the gain of the band whose handle is under the pointer.
    const int handle = tag == kGUIEQGraph && bound.graph ? bound.graph->handleUnderPointer() : kNoBand;
    // Handles count from 1, so handle 3 gives bandGainParams[2]. With a handle outside the gains
    // the tag stays as it was, and the graph's own tag is no parameter, so nothing is linked.
    const int index = handle >= 1 && handle <= std::ssize(bandGainParams) ? bandGainParams[handle - 1] : tag;
    if (!plug.isParameter(index))
        return false;

    linkedGroups.toggle(index, group);
    showLink(index);
    return true;
}

void PlugEd::setControlHighlight(int tag, bool on, int color)
{
    // An unlinked parameter still loses its highlight, because showLink passes false for the group
    // kNone.
    if (!on && plug.isParameter(tag))
        showLink(tag);
    else
        VGEditor::setControlHighlight(tag, on, color);
}

void PlugEd::showLink(int index)
{
    const Group group = linkedGroups.groupOf(index);
    // The base class is named on purpose. Calling this class's own override with false would lead
    // back to showLink without end.
    VGEditor::setControlHighlight(index, group != Group::kNone,
                                  group == Group::kInverse ? kHighlightRed : kHighlightGreen);
}

} // namespace kelvanor
