// The headless window, and through it the rules that WindowPeer gives to both back ends.

#include "Recorder.h"
#include "platform/os/Clock.h"
#include "platform/os/Cursor.h"
#include "platform/os/Files.h"
#include "platform/os/Registry.h"
#include "platform/os/Timer.h"
#include "platform/os/WheelHook.h"
#include "platform/os/headless/HostWindow.h"
#include "platform/os/headless/MessageLoop.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace kelvanor::test {
namespace {

using namespace os;
using namespace os::headless;
using namespace std::chrono_literals;

class Headless : public testing::Test {
protected:
    Headless() { recorder.open(host.handle()); }

    // Declared before the recorder, so that the recorder goes first. The reference below names the
    // recorder's own pointer and so follows each reopening.
    HostWindow host;
    Recorder recorder;
    std::unique_ptr<Window>& window = recorder.window;
};

TEST_F(Headless, ShowsOnlyWhatWasInvalidated)
{
    EXPECT_EQ(host.takeRepainted(), std::vector{Rect::of(Recorder::kSize)});
    const std::uint32_t old = recorder.colourAt({20, 10});

    recorder.shade = 0x80;
    // The first area lies within the second, the third is cut to the window's width of 300, and
    // the last is wholly outside, so two areas remain.
    for (const Rect& area : {Rect{12, 12, 14, 14}, {10, 10, 20, 20}, {290, -5, 999, 5}, {-9, -9, 0, 0}})
        window->invalidate(area);
    // Asks for painting from inside a paint; the two areas must still be painted only once.
    recorder.inside("paint", [&] { window->paintNow(); });
    EXPECT_EQ(host.takeRepainted(), (std::vector<Rect>{{10, 10, 20, 20}, {290, 0, 300, 5}}));
    // Right edges are exclusive: x = 19 has the new shade, and x = 20 keeps the old one.
    EXPECT_EQ(host.picture().at({19, 10}), recorder.colourAt({19, 10}));
    EXPECT_EQ(host.picture().at({20, 10}), old);

    // Wider and lower than the delegate's buffer.
    window->setSize({400, 50});
    EXPECT_EQ(host.picture().at({299, 49}), recorder.colourAt({299, 49}));
    EXPECT_EQ(host.childSize(), (Size{400, 50}));
}

TEST_F(Headless, ADragIsOneButtonsAndFollowsThePointerOutside)
{
    host.mouseDown({10, 20}, kLeftButton | kShiftKey);
    // Comes during the left button's drag, so neither its press nor its release is reported.
    host.click({10, 20}, kRightButton);
    host.mouseUp({-5, 500});
    EXPECT_EQ(recorder.take(), (Events{"move 10,20 shift", "down 10,20 left+shift", "move -5,500 left",
                                       "up -5,500 left", "leave"}));

    // The middle button starts no drag: once the pointer is outside, the window hears "leave" but
    // neither the move nor the release.
    host.drag({1, 1}, {-1, -1}, kMiddleButton);
    EXPECT_EQ(recorder.take(), (Events{"move 1,1", "down 1,1 middle", "leave"}));
}

TEST_F(Headless, ADragThatLosesTheMouseEndsExactlyOnce)
{
    const std::function<void()> interruptions[] = {[&] { host.loseCapture(); }, [&] { window->runAlert({}); },
                                                   [&] { window->runMenu(kSampleMenu); }};
    // Puts the pointer in place first, so that the presses below are not preceded by a "move".
    host.mouseMove({5, 5});
    recorder.take();
    for (const auto& interrupt : interruptions) {
        host.mouseDown({5, 5});
        interrupt();
        host.mouseUp({5, 5});
        EXPECT_EQ(recorder.take(), (Events{"down 5,5 left", "lost"}));
    }

    // Here the alert runs inside the "down" event itself. The press must not leave the mouse
    // captured once that handler returns.
    recorder.inside("down", interruptions[1]);
    host.mouseDown({5, 5});
    EXPECT_EQ(recorder.take(), (Events{"down 5,5 left", "lost"}));
    EXPECT_FALSE(host.isCaptured());
}

TEST_F(Headless, PromptsGetOnlyAnswersThatAUserCouldGive)
{
    EXPECT_EQ(window->runMenu(kSampleMenu), std::nullopt);
    const std::pair<const char*, std::optional<int>> choices[] = {
        {"Caf\u00e9", 2}, {"", std::nullopt}, {"Closed", std::nullopt}, {"Absent", std::nullopt}};
    for (const auto& [title, index] : choices) {
        host.chooseInMenus(title);
        EXPECT_EQ(window->runMenu(kSampleMenu), index) << title;
    }
    EXPECT_EQ(host.menus.back().items, kSampleMenu.items);

    // The chosen name has no extension, so the dialog's own, "kvb", is added.
    host.chooseInFileDialogs("/banks/mine");
    EXPECT_EQ(window->runFileDialog({FileDialog::Purpose::Save, "Save", "", "", "kvb"}), "/banks/mine.kvb");

    window->openTextField(kSampleField);
    // Nine characters go in and six come out, with both accented ones whole.
    host.enterText("\u00e9\u00e92345678");
    window->openTextField(kSampleField);
    // This click lands in the field and logs nothing. The press at (5, 5) is outside it, and there
    // "unfocus", with the field's text, has to come before "down". The field is then gone, so
    // closing it gives no text.
    host.click({150, 110});
    host.mouseDown({5, 5});
    EXPECT_EQ(recorder.take(),
              (Events{"return \u00e9\u00e92345", "move 5,5", "unfocus \u00b5s", "down 5,5 left"}));
    EXPECT_EQ(window->closeTextField(), std::nullopt);
}

TEST_F(Headless, TheWindowMayBeDestroyedInsideAnyEvent)
{
    for (const char* event : {"paint", "move", "unfocus", "down", "up", "leave", "lost", "wheel", "key"}) {
        recorder.open(host.handle());
        // The handler destroys the window and then empties the log, so anything found there at the
        // end was sent to a window that had gone.
        recorder.inside(event, [&] {
            window.reset();
            recorder.take();
        });
        // The same series runs in each round, and between them these calls raise the nine events.
        // Once the window is gone, the host has to cope with the rest of the series.
        window->openTextField(kSampleField);
        advance(0ms);
        host.drag({1, 1}, {-1, -1});
        host.mouseDown({2, 2});
        host.loseCapture();
        host.wheel({3, 3}, 1);
        host.keyDown({Key::Left});
        EXPECT_EQ(recorder.take(), Events{}) << event;
        EXPECT_EQ(census(), Census{}) << event;
    }
}

TEST_F(Headless, APromptIsCancelledWhenItsWindowOrTheParentGoes)
{
    // The comma destroys the window before it yields 0, so a valid choice arrives for a window
    // that has gone and must turn into no answer.
    host.onMenu = [&](const Menu&) { return window.reset(), 0; };
    EXPECT_EQ(window->runMenu(kSampleMenu), std::nullopt);

    auto other = std::make_unique<HostWindow>();
    void* handle = other->handle();
    recorder.open(handle);
    other->onFileDialog = [&](const FileDialog&) { return other.reset(), "bank.kvb"; };
    EXPECT_EQ(window->runFileDialog({}), std::nullopt);
    EXPECT_EQ(census(), Census{});

    // The handle now names a parent that no longer exists. Opening, resizing and prompting have to
    // manage without it and leave nothing behind.
    recorder.open(handle);
    window->setSize({10, 10});
    EXPECT_EQ(window->runMenu(kSampleMenu), std::nullopt);
    EXPECT_EQ(census(), Census{});
}

TEST_F(Headless, WithoutTheHookTheWheelNeedsTheFocus)
{
    host.wheel({5, 5}, -2, kAltKey);
    EXPECT_EQ(recorder.take().back(), "wheel -2 5,5 alt");
    EXPECT_EQ(cursorPosition(), (Point{HostWindow::kOrigin.x + 5, HostWindow::kOrigin.y + 5}));

    mouseHookEnabled = false;
    // The window is made anew while the hook is off. Turning the hook on afterwards does not help
    // this window, which gets no wheel until a click gives it the focus.
    window.reset();
    recorder.open(host.handle());
    mouseHookEnabled = true;
    host.wheel({5, 5}, 1);
    EXPECT_EQ(recorder.take(), Events{});
    host.click({5, 5});
    host.wheel({5, 5}, 1);
    EXPECT_EQ(recorder.take().back(), "wheel 1 5,5");
}

TEST(HeadlessClock, FiresTimersAtTheirMomentsAndCanRunInRealTime)
{
    // Static, so that the lambda below can use both without a capture.
    static std::vector<int> moments;
    static const auto start = monotonicTime();
    const auto note = [] { moments.push_back(static_cast<int>((monotonicTime() - start).count())); };
    const Timer slow(25ms, note);
    const Timer fast(10ms, note);
    // Stops at 19, before the second tick of the fast timer. By 40 that one has fired at 10, 20,
    // 30 and 40 and the slow one at 25, logged in order of time.
    advance(19ms);
    advance(21ms);
    EXPECT_EQ(moments, (std::vector{10, 20, 25, 30, 40}));

    const auto before = std::chrono::steady_clock::now();
    // From here 30 ms on the timers' clock take at least as long in real time. The mode outlasts
    // the call, so it is switched back. The clock then stands at 19 + 21 + 30 = 70 ms or later.
    setRealTime(true);
    advance(30ms);
    setRealTime(false);
    EXPECT_GE(std::chrono::steady_clock::now() - before, 30ms);
    EXPECT_GE(monotonicTime() - start, 70ms);
    EXPECT_GT(moments.size(), 5u);
}

TEST(HeadlessFiles, AValueIsAFileInTheConfigurationFolder)
{
    ASSERT_TRUE(writeRegistryText("SOFTWARE\\Maker\\Product", "globals", "{}"));
    // Names nothing below SOFTWARE, so the call must refuse.
    EXPECT_FALSE(removeRegistryKey("SOFTWARE\\"));
    // The variable has to be set, as a path cannot be built from a null pointer.
    const std::filesystem::path configuration = std::getenv("XDG_CONFIG_HOME");
    // The backslashes have become folders and SOFTWARE has dropped out. The file holds exactly the
    // two bytes of the text, with no terminator.
    EXPECT_EQ(readFile(configuration / "Maker/Product/globals", 9), (std::vector<std::uint8_t>{'{', '}'}));
}

TEST(HeadlessFiles, AFullDiskLeavesTheOldFileWhole)
{
    const ScratchFolder folder;
    const std::vector<std::uint8_t> old(100, 1);
    ASSERT_TRUE(writeFile(folder / "bank", old));

    // A write past the size limit raises this signal, which by default ends the process. When it
    // is ignored, the write fails instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops, to half of the 100 bytes to be written. The hard one stays, so
    // the usual limit can be restored.
    const rlimit tight{50, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool written = writeFile(folder / "bank", std::vector<std::uint8_t>(100, 2));
    // Comes before the checks, since their output may itself go to a file.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(folder / "bank", 100), old);
    // A single entry shows that the failed write left no partial file beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

} // namespace
} // namespace kelvanor::test
