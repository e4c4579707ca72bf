// From the plug-in to the controls.
#include "editor/controls/PlugEd.h"

#include "editor/controls/EQGraph.h"
#include "editor/controls/ProductEditor.h"
#include "platform/gui/COptionMenu.h"
#include "plug/Plug.h"

namespace kelvanor {
namespace {

bool hasTwoStates(const Plug& plug, int index)
{
    const int steps = plug.getParameterStepCount(index);
    return steps == 1 || steps == 2;
}

} // namespace

std::unique_ptr<AEffEditor> makeProductEditor(Plug& plug)
{
    return std::make_unique<PlugEd>(plug);
}

PlugEd::PlugEd(Plug& owner) : VGEditor(&owner), plug(owner), gestures(owner) {}

void PlugEd::setParameter(int index, float value)
{
    // A host or a linked knob can leave a switch between its ends, and its button must show what is heard.
    VGEditor::setParameter(index, hasTwoStates(plug, index) ? plug.toRealValue(index, value) : value);
    showInOtherForms(index);
    // Only noted here. refreshDisplays passes it on at its next turn, so a burst of changes
    // reaches the graph as one.
    curveDirty = true;
}

// The calls made from here come back into setParameter with a menu's tag or a Q's index. Those
// match none of the tests below, so the recursion ends there; keep that true when adding a case.
void PlugEd::showInOtherForms(int index)
{
    if (index == kMode)
        showChoice(kGUIProcessMode, kMode);

    if (index == kStereoMode || index == kSolo) {
        // After a click on Solo the menu's own value is that entry's number, so the mode's number
        // has to be put back as well as the marks.
        showChoice(kGUIStereoMode, kStereoMode);
        markStereoMenu();
    }

    // A band's true Q depends on its gain and its shape, and on how gain and Q interact.
    if (index == kMusicality || isAmong(bandGainParams, index) || isAmong(bandTypeParams, index))
        showTrueQs();
}

void PlugEd::showTrueQs()
{
    if (showTrueQ)
        for (const int index : bandQParams)
            showAgain(index);
}

void PlugEd::showAgain(int index)
{
    setParameter(index, plug.getParameter(index));
}

// A menu's value is the number of its entry, which is the parameter's real value and not the
// normalised one.
void PlugEd::showChoice(int menuTag, int index)
{
    setParameter(menuTag, plug.getParameterRealValue(index));
}

void PlugEd::markStereoMenu()
{
    if (!bound.stereoMenu)
        return;
    // The mode comes first, because checkEntryAlone takes the check from every other entry, Solo
    // included.
    bound.stereoMenu->checkEntryAlone(static_cast<int>(plug.getParameterRealValue(kStereoMode)));
    bound.stereoMenu->checkEntry(kSoloEntry, plug.getParameterRealValue(kSolo) != 0);
}

void PlugEd::showProgram(int program)
{
    show(kGUIPresetMenu, program);
}

void PlugEd::showSnapshot(int row)
{
    gestures.forgetSentValues();
    show(kGUIABMenu, row);
}

void PlugEd::setAnalyserState(bool on)
{
    // Kept even when the page has no graph; showEverything applies it again once a page with one
    // is bound.
    analyserState = on;
    if (bound.graph) {
        bound.graph->setAnalyserVisible(on);
        bound.graph->setDirty();
    }
    show(kGUIAnalyser, on);
}

void PlugEd::setPrePost(bool pre)
{
    prePost = pre;
    show(kGUIMeterPrePost, pre);
    plug.setMeterPrePost(pre);
}

std::string PlugEd::getParameterDisplay(int tag, bool alternative) const
{
    return plug.getParameterValueText(tag, alternative);
}

void PlugEd::getTagAtPoint(int x, int y, int& tag)
{
    VGEditor::getTagAtPoint(x, y, tag);
    // Bands count from 1 and the arrays from 0, so the type tag of band 3 becomes
    // bandBypassParams[2].
    if (const int band = bandOf(bandTypeParams, tag); band != kNoBand)
        tag = bandBypassParams[band - 1];
}

} // namespace kelvanor
