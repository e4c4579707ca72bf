// What each of the editor's own controls does.
#include "editor/controls/PlugEd.h"

#include "docs/NumberText.h"
#include "editor/controls/CPresetMenu.h"
#include "editor/controls/EQGraph.h"
#include "platform/gui/Buttons.h"
#include "plug/Plug.h"

#include <utility>

namespace kelvanor {
namespace {

/// The change that gives a parameter the choice that its menu lists as `entry`.
ParamChange choice(int index, int entry)
{
    // The inverse of showChoice: the entry's number is taken as the real value and normalised over
    // the parameter's range, because gestures.apply takes normalised values.
    return {index, realToNormalized(static_cast<float>(entry), kParamDefaults[index].range)};
}

} // namespace

void PlugEd::valueChanged(CControl& control)
{
    // Parameters are sorted out first, then buttons with a command, and whatever remains is a
    // value for the editor itself. A command runs only for a value other than 0, so the report of
    // a button's release does nothing.
    if (plug.isParameter(control.getTag()))
        moveParameter(control);
    else if (const Command command = commandFor(control.getTag()); !command)
        takeEditorValue(control);
    else if (control.getValue() != 0)
        command(*this);
}

PlugEd::Command PlugEd::commandFor(int tag)
{
    // The lambdas capture nothing, which lets them convert to plain function pointers in a
    // constant table. Being written inside a member function, they may also call private members.
    static constexpr std::pair<int, Command> kCommands[] = {
        {kGUISave, [](PlugEd& editor) { editor.saveBankFile(); }},
        {kGUILoad, [](PlugEd& editor) { editor.loadBankFile(); }},
        {kGUIUndo, [](PlugEd& editor) { editor.plug.undo(); }},
        {kGUIRedo, [](PlugEd& editor) { editor.plug.redo(); }},
        {kGUIPresetPrev, [](PlugEd& editor) { editor.stepProgram(-1); }},
        {kGUIPresetNext, [](PlugEd& editor) { editor.stepProgram(1); }},
        {kGUIFlat, [](PlugEd& editor) { editor.flattenBands(); }},
    };
    for (const auto& [buttonTag, command] : kCommands)
        if (buttonTag == tag)
            return command;
    return nullptr;
}

void PlugEd::takeEditorValue(const CControl& control)
{
    const int number = truncateToInt(control.getValue());
    switch (control.getTag()) {
    case kGUIPresetMenu:
        return plug.setProgram(number);
    case kGUIPresetName:
        return renameProgram(control);
    case kGUIProcessMode:
        return gestures.apply(choice(kMode, number));
    case kGUIStereoMode:
        return chooseStereoEntry(number);
    case kGUIABMenu:
        return chooseSnapshot(number);
    case kGUIABMenuAlt:
        // The reported number is ignored: this tag means going back to the snapshot before.
        return chooseSnapshot(lastSnapshot);
    case kGUICopyTo:
        return plug.storeSnapshot(number);
    case kGUIAnalyser:
        // Without a graph the old state is shown again, which undoes the change that the button
        // has just made to itself.
        return setAnalyserState(bound.graph ? number != 0 : analyserState);
    case kGUIMeterPrePost:
        return setPrePost(number != 0);
    case kGUIClip:
        return clearClip();
    case kGUISelectedBand:
        return selectBand(number);
    case kGUIPageChange:
        return requestPage(number);
    case kGUISetup:
        return operateSetup(control);
    case kGUIPrefsChange:
        return plug.applySettings();
    default:
        return plug.setParameterAutomated(control.getTag(), control.getValue());
    }
}

void PlugEd::stepProgram(int step)
{
    const int program = plug.getProgram() + step;
    // The ends do not wrap: a step of -1 from program 0 does nothing.
    if (program >= 0 && program < kNumPrograms)
        plug.setProgram(program);
}

void PlugEd::renameProgram(const CControl& control)
{
    if (const auto* name = dynamic_cast<const CTextEdit*>(&control))
        plug.setProgramName(name->getText());
    fillProgramMenu(plug, bound.programMenu);
}

void PlugEd::chooseStereoEntry(int entry)
{
    // Solo is a switch of its own beside the modes, so its entry flips the parameter. The range
    // test below drops the separator: with five modes, entry 5 is not less than 5.
    if (entry == kSoloEntry)
        gestures.apply(choice(kSolo, plug.getParameterRealValue(kSolo) == 0 ? 1 : 0));
    else if (entry >= 0 && entry < plug.getParameterStepCount(kStereoMode))
        gestures.apply(choice(kStereoMode, entry));
}

void PlugEd::chooseSnapshot(int row)
{
    // The row is a copy, so it survives this assignment even when the caller passed lastSnapshot.
    // Going back from 0 to 1 leaves 0 here, and the next right click returns to it.
    lastSnapshot = plug.getCurrentSnapshot();
    plug.selectSnapshot(row);
}

void PlugEd::clearClip()
{
    // Both must be cleared: with the plug-in's flag still set, refreshDisplays would light the
    // button again.
    plug.setClipped(false);
    show(kGUIClip, 0);
}

void PlugEd::selectBand(int band)
{
    if (bound.graph)
        bound.graph->setSelectedHandle(band);
    // It comes back through `setParameter`, and so reaches the columns.
    plug.setParameterAutomated(kGUISelectedBand, static_cast<float>(band));
}

void PlugEd::operateSetup(const CControl& control)
{
    // The button reports its release as well, and stays lit after it for as long as the panel shows.
    const bool isRelease = dynamic_cast<const CKickButton*>(&control) && control.getValue() != 1;
    if (!isRelease)
        setupVisible = !setupVisible;
    // Shown after a release too. A press that opens the panel sets the state to true, the release
    // reports 0, and this puts the button back to 1.
    show(kGUISetup, setupVisible);
}

} // namespace kelvanor
