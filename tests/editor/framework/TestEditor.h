/*
 * Runs an effect, its editor and a simulated host together, so that tests can work the editor
 * without a real one. The effect owns the editor, passes it the values it accepts, and logs the
 * gestures and changes that reach it. The fixture opens the editor through the driver and swaps in
 * a layout that the test writes as a string of elements. A test then acts through the driver and
 * compares the log or the pixels.
 */
#pragma once

#include "docs/NumberText.h"
#include "editor/framework/GenericControls.h"
#include "editor/framework/LayoutElement.h"
#include "editor/framework/VGEditor.h"
#include "editor/framework/nControlMouse.h"
#include "editor/framework/nHighlightSheet.h"
#include "platform/effect/AudioEffectX.h"
#include "platform/gui/CFrame.h"
#include "support/EditorDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>

namespace kelvanor::test {

inline constexpr int kFontBitmap = 101;

/// A dial that hides the cursor while it is dragged, and takes the wheel only over itself.
class HidingDial : public CLineDial, public nControlMouse {
public:
    using CLineDial::CLineDial;
    using CLineDial::onWheel;

    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override
    {
        // The cursor goes before the dial handles the press and comes back before it handles the
        // release, so both changes fall outside the dial's own work.
        showCursor(false, true);
        return CLineDial::onMouseDown(where, buttons);
    }
    CMouseEventResult onMouseUp(CPoint where, Buttons buttons) override
    {
        showCursor(true, true);
        return CLineDial::onMouseUp(where, buttons);
    }
    bool onWheel(CPoint where, float distance, Buttons buttons) override
    {
        // The position is tested first, so a wheel turn elsewhere returns false and never reaches
        // the dial.
        return getViewSize().contains(where) && CLineDial::onWheel(where, distance, buttons);
    }
};

/// Reads the tag "p7" as 7, and makes the framework's own views from elements.
class TestEditor : public VGEditor {
public:
    using VGEditor::VGEditor;

    void replaceLayout(const std::string& elements)
    {
        // The old views go first. The elements get a root around them because an XML document may
        // have only one, so a test can pass several siblings.
        removeLayout();
        buildFromXml(std::string("<ui>").append(elements).append("</ui>"));
    }

private:
    int tagFromName(std::string_view name) const override
    {
        // Any name without the leading p, the empty one included, becomes -1.
        return name.starts_with('p') ? readInt(name.substr(1)).value() : -1;
    }

    std::unique_ptr<CView> createCustomControl(const LayoutElement& e) override
    {
        const int number = e.getAttributeInt("n");
        if (e.isNamed("nPage"))
            return std::make_unique<nPage>(e.rect, e.tag, number, e.background());
        if (e.isNamed("nDraggablePage"))
            return std::make_unique<nDraggablePage>(e.rect, e.tag, number, e.background());
        if (e.isNamed("Sheet"))
            return std::make_unique<nHighlightSheet>(e.rect, e.tag, number, number, e.background());
        if (e.isNamed("nCGViewContainer"))
            return std::make_unique<nCGViewContainer>(e.rect);
        if (e.isNamed("Dial"))
            return std::make_unique<HidingDial>(e.rect, e.listener, e.tag);
        if (e.isNamed("Text"))
            return std::make_unique<CText>(e.rect, e.listener, e.tag, e.getAttributeBitmap("font"), this);
        return nullptr;
    }
};

/// Shows its editor each value that it accepts, and writes down what a host would hear: "<7" and "7>" for the
/// ends of a gesture, "7=0.25" for a value that differs from the last.
class TestEffect : public AudioEffectX {
public:
    static constexpr int kParameters = 53;

    TestEffect() : AudioEffectX(nullptr, 1, kParameters)
    {
        values.fill(0.5f);
        // The editor gets this effect while it is being built, which works because the members and
        // their starting values are already in place.
        setEditor(std::make_unique<TestEditor>(this));
    }

    TestEditor& editor() const { return static_cast<TestEditor&>(*getEditor()); }
    std::string takeLog() { return std::exchange(log, {}); }

    void setParameter(int index, float value) override
    {
        // The exchange stores the value and yields the old one, so going from 0.5 to 0.25 on index
        // 7 logs 7=0.25, and a second 0.25 logs nothing. An index outside 0..52 throws here,
        // before anything has changed.
        if (std::exchange(values.at(index), value) != value)
            note(formatInt(index).append("=").append(formatFixed(value, 2)));
        editor().setParameter(index, value);
        // The hook is emptied before it runs, so it may set a parameter itself without being
        // called again.
        if (const auto interrupt = std::exchange(onNextValue, nullptr))
            interrupt();
    }
    float getParameter(int index) const override { return values.at(index); }
    std::string getParameterName(int index) const override { return names.at(index); }
    std::string getParameterDisplay(int index) const override { return formatFixed(values.at(index), 3); }
    bool beginEdit(int index) override { return note(std::string("<").append(formatInt(index))); }
    bool endEdit(int index) override { return note(formatInt(index).append(">")); }

    void process(const float* const*, float* const*, int) override {}
    void processReplacing(const float* const*, float* const*, int) override {}
    void processDoubleReplacing(const double* const*, double* const*, int) override {}

    std::array<float, kParameters> values{};
    std::array<std::string, kParameters> names;
    /// Runs once, inside the listener's call.
    std::function<void()> onNextValue;

private:
    bool note(const std::string& event)
    {
        log.append(log.empty() ? "" : " ").append(event);
        return true;
    }

    std::string log;
};

class EditorFixture : public ::testing::Test {
protected:
    /// Every control starts at 0, as does its parameter.
    void open(const std::string& elements)
    {
        // Written straight into the array, so nothing is logged and the editor hears nothing.
        effect.values.fill(0);
        editor.openWithLayout(host.handle(), "no such layout");
        editor.replaceLayout(elements);
    }

    os::headless::Picture picture()
    {
        // The idle call comes first, so that what the editor defers until then is in the picture.
        host.idle();
        return host.picture();
    }
    std::vector<std::uint32_t> pixelsIn(const CRect& area) { return host.pictureOf(area).pixels; }

    // The order of these three matters: the reference needs the effect and the driver needs the
    // editor, so the driver is also the first to be destroyed.
    TestEffect effect;
    TestEditor& editor = effect.editor();
    EditorDriver host{editor};
};

} // namespace kelvanor::test
