/*
 * Gives the tests of knobs, sliders and text fields short ways to work a control and to read what
 * it shows. Input goes through the inherited editor rig and leaves its trace in `calls`, which
 * stands beside the parameter values for a test to examine. The second fixture has the host's echo
 * come late, and the test itself plays that echo.
 */
#pragma once

#include "editor/controls/CEQKnob.h"
#include "editor/controls/CEQSlider.h"
#include "editor/controls/EditorRig.h"
#include "editor/framework/BitmapCache.h"
#include "platform/os/headless/MessageLoop.h"

namespace kelvanor::test {

/// The tall page, for tests of its value controls.
class Controls : public PlugTest, protected EditorRig {
protected:
    explicit Controls(Echo echo = Echo::kAtOnce) : EditorRig(echo) {}

    CEQKnob& knob(int tag) const { return find<CEQKnob>(tag); }
    CEQText& text(int tag) const { return find<CEQText>(tag); }
    float value(int index) const { return plug.getParameter(index); }

    CPoint handleOf(int tag) const
    {
        const auto& slider = find<CEQSlider>(tag);
        return slider.getHandleRect().centre() + slider.getOffsetInFrame();
    }

    void type(int tag, std::string_view typed)
    {
        doubleClick(text(tag));
        // Whatever the double click sent is dropped here, so `calls` then holds just what the
        // typing and Return cause.
        calls.clear();
        ASSERT_TRUE(typeText(typed));
        pressKey(os::Key::Return);
    }

    void link(int tag, Buttons more = 0) { click(knob(tag), kLButton | kControl | kAlt | more); }
    std::uint32_t outlineOf(int tag) { return pixelAt(areaOf(knob(tag)).topLeft()); }

    /// Whether the control shows this cell of a bitmap, wherever that is opaque.
    bool showsCell(int tag, int bitmap, int column, int row)
    {
        const CRect area = areaOf(find(tag));
        const auto shown = pictureOf(area);
        for (int y = 0; y < area.height(); ++y) {
            // A cell is as large as the control: for one of 40 by 30, column 2 of row 1 starts at
            // pixel (80, 30).
            const auto cell =
                getCachedBitmap(bitmap)->getRow(row * area.height() + y).subspan(column * area.width());
            for (int x = 0; x < area.width(); ++x)
                if (cell[x] >> 24 == 0xff && (cell[x] & 0xffffff) != shown.at({x, y}))
                    return false;
        }
        return true;
    }

    void TearDown() override { EXPECT_TRUE(os::headless::isCursorVisible()); }
};

class ControlsWithLateEcho : public Controls {
protected:
    ControlsWithLateEcho() : Controls(Echo::kLater) {}

    /// The host hands back the first value that it was sent for this parameter.
    void echoFirstValueOf(int index)
    {
        // Stops at the first match, so later values do not count; with none recorded, nothing is
        // echoed.
        for (const HostCall& call : callsOf(audioMasterAutomate))
            if (call.index == index)
                return plug.setParameter(index, call.value);
    }
};

} // namespace kelvanor::test
