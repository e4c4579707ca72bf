/*
 * Listens to a real window and turns its callbacks into lines of text that a test can compare with
 * a list. Input callbacks go through note(), which stores the line and then runs a waiting action
 * if the line starts with its prefix. Painting adds no line: it keeps the area in `painted` and
 * offers the word "paint" to the action. A test opens the window, works it, and calls take(),
 * which also empties the list for the next step.
 */
#pragma once

#include "platform/os/Window.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kelvanor::test {

using Events = std::vector<std::string>;

/// A window that shows a pattern, and writes down what it hears as lines such as "down 10,20 left+shift".
class Recorder final : public os::WindowDelegate {
public:
    static constexpr os::Size kSize{300, 200};

    // The new window is built before the assignment destroys an old one, so reset `window` first
    // if the two must not overlap.
    void open(void* parent) { window = std::make_unique<os::Window>(parent, kSize, *this); }
    Events take() { return std::exchange(events, {}); }
    bool hasHeard(const std::string& line) const { return std::ranges::count(events, line) > 0; }

    /// Every pixel differs from its neighbours, and `shade` changes them all.
    std::uint32_t colourAt(os::Point p) const { return shade << 16 | (p.x & 0xff) << 8 | p.y; }

    /// Does `action` once, inside the next event whose line starts with `prefix`.
    void inside(std::string prefix, std::function<void()> action)
    {
        trigger = std::move(prefix);
        triggered = std::move(action);
    }

    std::unique_ptr<os::Window> window;
    std::vector<os::Rect> painted;
    std::uint32_t shade = 0x40;

private:
    os::FrameBuffer onPaint(const os::Rect& area) override
    {
        pixels.clear();
        for (int y = 0; y < kSize.height; ++y)
            for (int x = 0; x < kSize.width; ++x)
                pixels.push_back(0xa5000000 | colourAt({x, y}));
        painted.push_back(area);
        // The action may destroy the window here. The pixels belong to the recorder, so the buffer
        // returned below still points to living memory.
        runTrigger("paint");
        return {pixels.data(), kSize};
    }

    // Answers false while the middle button is down. The window test expects no "up" line after
    // such a press.
    bool onMouseDown(const os::MouseEvent& event) override
    {
        note("down", event);
        return (event.buttons & os::kMiddleButton) == 0;
    }
    void onMouseMove(const os::MouseEvent& event) override
    {
        // Systems make up moves of their own.
        if (std::exchange(lastMove, event.position) != event.position)
            note("move", event);
    }
    void onMouseUp(const os::MouseEvent& event) override { note("up", event); }
    void onCaptureLost() override { note("lost"); }
    void onMouseLeave() override { note("leave"); }
    void onWheel(const os::MouseEvent& event, int notches) override
    {
        note(std::string("wheel ") + std::to_string(notches), event);
    }

    /// Takes every key but the space bar.
    bool onKeyDown(const os::KeyEvent& event) override
    {
        const std::string name = event.key == os::Key::Left ? "Left" : std::string(1, char(event.character));
        if (event.key != os::Key::Space)
            note("key " + name + namesOf(event.modifiers));
        return event.key != os::Key::Space;
    }
    bool onKeyUp(const os::KeyEvent&) override { return true; }

    void onTextFieldEnd(const std::string& text, os::TextFieldEnd end) override
    {
        const std::string names[] = {"return ", "escape ", "unfocus "};
        // The enumerator serves as the index, so the names must stay in the order of
        // os::TextFieldEnd.
        note(names[static_cast<int>(end)] + text);
    }

    // The order of the table sets the order of the names: shift and left together give "
    // left+shift", and no bits give an empty string.
    static std::string namesOf(os::Buttons buttons)
    {
        constexpr std::pair<os::Buttons, const char*> kNames[] = {
            {os::kLeftButton, "left"},   {os::kMiddleButton, "middle"}, {os::kRightButton, "right"},
            {os::kShiftKey, "shift"},    {os::kControlKey, "ctrl"},     {os::kAltKey, "alt"},
            {os::kDoubleClick, "double"}};
        std::string names;
        for (const auto& [bit, name] : kNames)
            if (buttons & bit)
                names.append(names.empty() ? " " : "+").append(name);
        return names;
    }

    void note(const std::string& what, const os::MouseEvent& event)
    {
        note(what + ' ' + std::to_string(event.position.x) + ',' + std::to_string(event.position.y) +
             namesOf(event.buttons));
    }

    void note(const std::string& line)
    {
        // Stored before the action runs, so that an action which calls take() removes this line
        // too.
        events.push_back(line);
        runTrigger(line);
    }

    // The action is moved out before it is called, so events that it causes cannot start it again.
    void runTrigger(const std::string& line)
    {
        if (triggered && line.starts_with(trigger))
            std::exchange(triggered, nullptr)();
    }

    Events events;
    os::Point lastMove{-1, -1};
    std::vector<std::uint32_t> pixels;
    std::string trigger;
    std::function<void()> triggered;
};

inline const os::Menu kSampleMenu{{40, 50},
                                  {{.title = "Drums & Bass", .checked = true},
                                   {.title = "", .separator = true},
                                   {.title = "Caf\u00e9"},
                                   {.title = "Closed", .enabled = false}}};

inline const os::TextField kSampleField{.area = {100, 100, 200, 124}, .text = "\u00b5s", .maxLength = 6};

} // namespace kelvanor::test
