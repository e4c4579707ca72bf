// The editor's list of controls, and what it does to them by tag.
#include "editor/framework/VGEditor.h"

#include "editor/framework/CGFrame.h"
#include "editor/framework/CHighlightControl.h"
#include "editor/framework/iControl.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kelvanor {
namespace {

CColor highlightColorOf(int number)
{
    constexpr std::array kColors{kBlackCColor, kRedCColor, kBlueCColor, kGreenCColor, kYellowCColor};
    constexpr auto kCount = std::ssize(kColors);
    return kColors[((std::int64_t{number} - kHighlightBlack) % kCount + kCount) % kCount];
}

} // namespace

void VGEditor::rebuildControlList()
{
    clearControls();
    collectControls(dynamic_cast<const iCGinterface*>(getFrame()));
    reapplyHighlights();
}

void VGEditor::collectControls(const iCGinterface* container)
{
    if (!container)
        return;

    for (const auto& child : container->getChildList()) {
        if (auto* control = dynamic_cast<CControl*>(child.get()))
            controls.push_back({control, control, control->getTag(), nullptr});
        if (auto* follower = dynamic_cast<iControl*>(child.get())) {
            auto wrapper = std::make_unique<iControlWrapper>(*follower);
            controls.push_back({child.get(), wrapper.get(), follower->getTag(), std::move(wrapper)});
        }
        collectControls(dynamic_cast<const iCGinterface*>(child.get()));
    }
}

void VGEditor::clearControls()
{
    controls.clear();
}

void VGEditor::viewRemoved(const CView& view)
{
    if (std::ranges::any_of(controls,
                            [&](const ListedControl& listed) { return listed.view->isWithin(view); }))
        rebuildControlList();
}

void VGEditor::rebuildTagList()
{
    for (ListedControl& listed : controls)
        listed.tag = listed.control->getTag();
}

CControl* VGEditor::getControl(int index) const
{
    if (index >= 0 && index < getNumControls())
        return controls[index].control;
    return getFrame() ? dynamic_cast<CControl*>(getFrame()->getView(index)) : nullptr;
}

int VGEditor::getControlTag(int index) const
{
    return index >= 0 && index < getNumControls() ? controls[index].tag : CControl::kNoTag;
}

int VGEditor::findNextControlWithTag(int tag, int after) const
{
    for (int index = std::clamp(after, -1, getNumControls()) + 1; index < getNumControls(); ++index)
        if (controls[index].tag == tag)
            return index;
    return -1;
}

float VGEditor::getTagValue(int tag) const
{
    const CControl* const control = findControl(tag);
    return control ? control->getValue() : -1;
}

/// A change may reach a listener that closes the editor, so it comes last, and the search goes by index.
template <typename Control, typename Change>
void VGEditor::changeControls(int tag, Change change)
{
    const CFrame::Hold hold(getFrame());
    for (int index = findNextControlWithTag(tag); index >= 0; index = findNextControlWithTag(tag, index)) {
        CControl* const listed = controls[index].control;
        if (auto* control = dynamic_cast<Control*>(listed)) {
            listed->setDirty();
            change(*control);
        }
    }
}

void VGEditor::setParameter(int index, float value)
{
    changeControls<CControl>(index, [value](CControl& control) { control.setValue(value); });
}

void VGEditor::setControlHighlight(int tag, bool on, int color)
{
    if (on)
        highlights[tag] = color;
    else
        highlights.erase(tag);

    changeControls<CHighlightControl>(
        tag, [=](CHighlightControl& control) { control.setHighlight(on, highlightColorOf(color)); });
}

void VGEditor::setControlFocusHighlight(int tag, bool on, int selector)
{
    const CColor color = selector % 2 == 0 ? kCyanCColor : kMagentaCColor;
    changeControls<CHighlightControl>(
        tag, [=](CHighlightControl& control) { control.setFocusHighlight(on, color); });
}

void VGEditor::reapplyHighlights()
{
    for (const auto& [tag, color] : highlights)
        setControlHighlight(tag, true, color);
}

} // namespace kelvanor
