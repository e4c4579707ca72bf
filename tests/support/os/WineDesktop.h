#pragma once

#include "platform/os/Input.h"
#include "platform/os/Prompts.h"

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace kelvanor::test {

/// A host's top-level window under Wine, worked with real pointer and key events from xdotool.
///
/// The window has a thread of its own, so that the test goes on while a menu or a dialog holds that thread in
/// its loop. Whatever belongs to the window, such as the plug-in and its editor, is made, read and destroyed
/// inside `run`, `post` or `waitUntil`. Points are in the window's coordinates, and a step that cannot be
/// carried out throws. The program must be EXCLUSIVE, and run under `scripts/wine.sh --session`.
class WineDesktop {
public:
    static constexpr os::Point kOrigin{200, 100};

    explicit WineDesktop(os::Size size);
    ~WineDesktop();
    WineDesktop(const WineDesktop&) = delete;
    WineDesktop& operator=(const WineDesktop&) = delete;

    /// The HWND to open an editor in. [any thread]
    void* handle() const { return window; }
    /// [any thread]
    void resize(os::Size size);

    /// Calls `action` on the window's thread, modal loop or not, and returns its result.
    template <typename Action>
    auto run(Action action)
    {
        std::packaged_task<decltype(action())()> task(std::move(action));
        send([&] { task(); });
        return task.get_future().get();
    }
    /// Does not wait, for an action that starts a modal loop.
    void post(std::function<void()> action);
    /// Asks `condition` on the window's thread until it holds; false after twenty seconds.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& condition);

    // Each of these returns once the window's thread has dealt with the input.
    void moveTo(os::Point position);
    void press(os::Buttons button = os::kLeftButton);
    void release(os::Buttons button = os::kLeftButton);
    /// Two of them in quick succession at one place are a double click, as they would be for a user.
    void click(os::Point position, os::Buttons button = os::kLeftButton);
    void doubleClick(os::Point position);
    void drag(os::Point from, os::Point to);
    void wheel(os::Point position, int notches);
    /// By xdotool's name: "Return", "ctrl+a".
    void key(const std::string& name) { xdotool({"key", name}); }
    void type(const std::string& text) { xdotool({"type", "--", text}); }
    /// Anything else, such as {"keydown", "shift"}.
    void xdotool(std::vector<std::string> arguments);

    // Each of these first waits for what it works on to appear.
    std::vector<os::MenuItem> menuItems();
    void chooseInMenu(const std::string& title);
    /// Types over the text field's selection and presses Return. With no text, the field's own stays.
    void enterText(const std::string& text);
    /// The HWND of the dialog or alert with this title, which then has the keyboard.
    void* waitForDialog(const std::string& title);
    void chooseInFileDialog(const std::string& title, const std::filesystem::path& path);

    /// Until every menu's and dialog's loop has returned, and with it whatever started the loop.
    void waitOutPrompts();

    /// An area as the screen shows it now: 0x00RRGGBB, top row first. [any thread]
    static std::vector<std::uint32_t> screenPixels(const os::Rect& area);
    /// The same, once the window's thread has run out of work.
    std::vector<std::uint32_t> pixels(const os::Rect& area);
    /// How often the host's own window has had a message.
    int timesReceived(unsigned message);

private:
    struct Procedure;

    void runWindow(os::Size size, std::promise<void>& opened);
    void send(const std::function<void()>& action);
    /// Waits for the window's thread to run out of input.
    void settle();
    void require(const std::function<bool()>& condition, const std::string& what);

    void* window = nullptr;
    bool dispatching = false;
    std::map<unsigned, int> received;
    std::thread thread;
};

} // namespace kelvanor::test
