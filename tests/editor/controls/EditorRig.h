#pragma once

#include "editor/controls/PlugEd.h"
#include "platform/gui/CFrame.h"
#include "plug/PlugRig.h"
#include "support/EditorDriver.h"

#include <stdexcept>

namespace kelvanor::test {

/// The plug-in in a recording host, with its editor open on the real layouts and a user before it. Make it
/// inside a `PlugTest`, which sees to the settings.
class EditorRig : public PlugRig, public EditorDriver, private iVSTFrameCallbackInterface {
public:
    explicit EditorRig(Echo echo = Echo::kAtOnce);
    ~EditorRig() override;

    /// The page's control of this class and tag that comes after `skip` others. It lasts as long as the page.
    template <typename Control = CControl>
    Control& find(int tag, int skip = 0) const
    {
        for (int at = editor.findNextControlWithTag(tag); at >= 0;
             at = editor.findNextControlWithTag(tag, at))
            if (auto* control = dynamic_cast<Control*>(editor.getControl(at)); control && skip-- == 0)
                return *control;
        throw std::out_of_range("the page has no such control with the tag " + std::to_string(tag));
    }

    /// The parameter's value in the unit that the user sees.
    float seen(int index) const { return plug.toRealValue(index, plug.getParameter(index)); }

    // What a user does

    void showPage(int page);
    void chooseIn(int menuTag, const std::string& title);
    /// Opens the settings panel, clicks the option's box on its tab, and closes the panel.
    void chooseSetting(std::string_view setting, std::string_view label);
    /// A point of the settings panel's content, in the frame.
    CPoint inPanel(CPoint point) const;

    /// Sends a sine through the plug-in on both channels, and answers the last block's peaks.
    std::array<float, 2> play(float amplitude, float hertz = 1000, int blocks = 8);

    /// Whether, in `calls`, each parameter was touched and released by turns, and none is touched now.
    testing::AssertionResult gesturesAreWhole() const;
    /// The calls that concern one parameter, as letters: "(" touch, "v" a run of values, ")" release.
    std::string gesturesOn(int index) const;

    PlugEd& editor;
    /// Runs inside each of the editor's requests to be resized.
    std::function<void()> onResize;

private:
    std::intptr_t hostRequest(int request, std::intptr_t value) override;

    double phase = 0;
};

} // namespace kelvanor::test
