// The 22 settings that act in the editor. Each new page asks for them again, so none is kept for later.
#include "editor/controls/PlugEd.h"

#include "editor/controls/CEQSlider.h"
#include "editor/controls/EQGraph.h"
#include "editor/controls/nVU.h"
#include "platform/gui/CFrame.h"
#include "plug/GlobalSettings.h"

#include <algorithm>

namespace kelvanor {
namespace {

constexpr std::array decayFactors{0.0, 0.9, 0.99, 0.999};
constexpr std::array wheelIncrements{4.0f, 1.0f, 0.1f};

int optionOf(std::string_view setting)
{
    return GlobalSettings::instance().getOption(setting);
}

template <typename Table>
auto lookUp(const Table& table, std::string_view setting)
{
    return table[std::clamp<std::ptrdiff_t>(optionOf(setting), 0, std::ssize(table) - 1)];
}

struct MousePreferences {
    float wheelIncrement = lookUp(wheelIncrements, "MouseWheel Sensitivity");
    bool hidesCursor = optionOf("Hide Mouse") != 0;
    CEQSlider::LabelMode labelMode{optionOf("Slider Labels")};

    void applyTo(CControl& control) const
    {
        // The toolkit's sliders add the increment itself to their value.
        control.setWheelInc(dynamic_cast<CSlider*>(&control) ? wheelIncrement * kValuePerNotch
                                                             : wheelIncrement);
        if (auto* dragged = dynamic_cast<nControlMouse*>(&control))
            dragged->setEnabled(hidesCursor);
        if (auto* slider = dynamic_cast<CEQSlider*>(&control))
            slider->setLabelMode(labelMode);
    }
};

} // namespace

void PlugEd::applyPreferences()
{
    showTrueQ = optionOf("Show True Q") != 0;
    if (!getFrame())
        return;

    if (bound.graph) {
        bound.graph->setAnalyserDecay(lookUp(decayFactors, "Analyser Decay"));
        bound.graph->setDisplayOptions(GraphOptions::fromSettings(optionOf));
        bound.graph->setCurveDirty(true);
    }
    if (bound.meter)
        bound.meter->setOptions(nVU::packOptions(optionOf("Meter Scale"), optionOf("Meter Peak/Hold")));

    const MousePreferences mouse;
    for (int index = 0; index < getNumControls(); ++index)
        mouse.applyTo(*getControl(index));

    // "Number format" and "Show True Q" change what the texts say.
    for (int index = 0; index < kNumParams; ++index)
        showAgain(index);
    getFrame()->invalid();
}

} // namespace kelvanor
