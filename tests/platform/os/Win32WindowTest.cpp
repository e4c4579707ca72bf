/*
 * Drives a window with pointer, wheel, keys and direct messages, and compares the recorder's
 * lines, the screen and the counts of system objects with what is expected. Capture and focus are
 * asked for through desktop.run(), because Windows keeps them per thread. Several tests count
 * messages that reach the host, to show which input the window keeps and which it passes on. The
 * later ones destroy windows at awkward moments and check that no capture, hook or window class
 * stays behind.
 */
#include "Win32Fixture.h"
#include "platform/os/Cursor.h"
#include "platform/os/Timer.h"
#include "platform/os/WheelHook.h"
#include "platform/os/win32/Owned.h"
#include "support/os/WindowsCensus.h"

namespace kelvanor::test {
namespace {

using namespace os;
using Win32Window = Win32Fixture;

// Tells whether the window class exists at this moment; the description is filled in only because
// the call demands it.
bool isClassRegistered()
{
    WNDCLASSW description;
    return GetClassInfoW(GetModuleHandleW(nullptr), L"KelvanorFrame", &description);
}

TEST_F(Win32Window, PaintsJustTheInvalidAreasOntoTheScreen)
{
    // Taken before the shade changes, since colourAt() uses the current one. Column 20 is the
    // first outside the area that ends at 20, so it must keep this colour.
    const std::uint32_t old = recorder.colourAt({20, 39});
    // Without this wait the first full paint could come after the list is cleared and spoil the
    // comparison.
    ASSERT_TRUE(desktop.waitUntil([&] { return !recorder.painted.empty(); }));
    const std::vector<Rect> areas{{10, 30, 20, 40}, {280, 190, 300, 200}};
    desktop.run([&] {
        recorder.painted.clear();
        recorder.shade = 0x80;
        for (const Rect& area : areas)
            window->invalidate(area);
        window->paintNow();
        EXPECT_EQ(recorder.painted, areas);
    });
    const std::vector expected{recorder.colourAt({19, 39}), old};
    // Wine copies its windows to the screen in its own time.
    for (int tries = 0; tries < 100 && desktop.pixels({19, 39, 21, 40}) != expected; ++tries) {
    }
    EXPECT_EQ(desktop.pixels({19, 39, 21, 40}), expected);
    EXPECT_EQ(desktop.pixels({299, 199, 300, 200})[0], recorder.colourAt({299, 199}));
}

TEST_F(Win32Window, PrintsItselfAndChangesSize)
{
    desktop.run([&] {
        const win32::GdiObject<HBITMAP> bitmap(CreateBitmap(300, 200, 1, 32, nullptr));
        // Declared after the bitmap and so destroyed before it: a bitmap cannot be deleted while a
        // context has it selected.
        const win32::Owned<HDC, DeleteDC> context(CreateCompatibleDC(nullptr));
        SelectObject(context.get(), bitmap.get());
        SendMessageW(child(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(context.get()), PRF_CLIENT);
        // The pattern puts the shade in red, x in green and y in blue.
        EXPECT_EQ(GetPixel(context.get(), 7, 190), RGB(recorder.shade, 7, 190));

        window->setSize({120, 80});
        RECT area{};
        GetClientRect(child(), &area);
        EXPECT_EQ((Size{area.right, area.bottom}), (Size{120, 80}));
    });
}

TEST_F(Win32Window, FollowsADragOutsideUntilItsReleaseOrTheLossOfCapture)
{
    desktop.drag({10, 20}, {-30, 500});
    // Positions outside stay relative to the window, hence -30, and "leave" waits until the button
    // is up.
    EXPECT_EQ(events(),
              (Events{"move 10,20", "down 10,20 left", "move -30,500 left", "up -30,500 left", "leave"}));

    startAt({50, 50});
    desktop.press(kRightButton);
    EXPECT_TRUE(desktop.run(isSecondaryButtonDown));
    // Giving the capture to the host takes it from the window, which ends the drag. The later
    // release must therefore add no "up".
    desktop.run([&] { SetCapture(host), ReleaseCapture(); });
    desktop.release(kRightButton);
    EXPECT_FALSE(desktop.run(isSecondaryButtonDown));
    desktop.moveTo({350, 50});
    EXPECT_TRUE(desktop.waitUntil([&] { return recorder.hasHeard("leave"); }));
    EXPECT_EQ(events(), (Events{"down 50,50 right", "lost", "leave"}));

    desktop.run([&] {
        // The cursor is set in screen coordinates, while mouseState() answers in those of the
        // window.
        setCursorPosition({WineDesktop::kOrigin.x + 7, WineDesktop::kOrigin.y + 8});
        EXPECT_EQ(window->mouseState(), (MouseEvent{{7, 8}, 0}));
    });
}

TEST_F(Win32Window, ReportsDoubleClicksModifiersAndKeys)
{
    startAt({60, 70});
    desktop.doubleClick({60, 70});
    EXPECT_EQ(events(),
              (Events{"down 60,70 left", "up 60,70 left", "down 60,70 left+double", "up 60,70 left"}));

    desktop.xdotool({"keydown", "ctrl+shift+alt", "click", "2", "keyup", "ctrl+shift+alt"});
    desktop.xdotool({"key", "ctrl+z", "Left"});
    // The recorder declines the middle button, so no "up" follows it.
    EXPECT_EQ(events(), (Events{"down 60,70 middle+shift+ctrl+alt", "key z ctrl", "key Left"}));

    const int before = desktop.timesReceived(WM_KEYDOWN);
    desktop.key("space");
    // The recorder declines the space bar, so the key has to travel on, and exactly once.
    EXPECT_EQ(desktop.timesReceived(WM_KEYDOWN), before + 1);
}

TEST_F(Win32Window, TheHookTakesTheWheelOverTheWindowAndNoOther)
{
    startAt({30, 40});
    // Windows may send the wheel to the window with the focus. With the host focused, the lines
    // below show that the hook brought it to the window under the pointer.
    ASSERT_EQ(desktop.run(GetFocus), host);
    desktop.wheel({30, 40}, 1);
    desktop.xdotool({"keydown", "shift", "click", "5", "keyup", "shift"});
    EXPECT_EQ(events(), (Events{"wheel 1 30,40", "wheel -1 30,40 shift"}));
    EXPECT_EQ(desktop.timesReceived(WM_MOUSEWHEEL), 0);

    desktop.wheel({350, 40}, 1);
    EXPECT_EQ(desktop.timesReceived(WM_MOUSEWHEEL), 1);
    // Also when the window has the focus.
    desktop.click({30, 40});
    desktop.wheel({350, 40}, 1);
    EXPECT_EQ(desktop.timesReceived(WM_MOUSEWHEEL), 2);

    startAt({30, 40});
    // One notch is 120, so -119 is still none and is reported as 0. The message carries screen
    // coordinates, which must arrive as 1,2.
    SendMessageW(child(), WM_MOUSEWHEEL, MAKEWPARAM(0, -119),
                 MAKELPARAM(WineDesktop::kOrigin.x + 1, WineDesktop::kOrigin.y + 2));
    EXPECT_EQ(events(), Events{"wheel 0 1,2"});
}

TEST_F(Win32Window, PassesInputOnOnlyOnceToAHostThatHandsItBack)
{
    // Static, because a lambda that serves as a window procedure cannot capture.
    static WNDPROC hostProcedure;
    static int handedBack;
    const WNDPROC handingBack = [](HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
        // Sends the message back to the window that passed it on. If the window passed it on
        // again, the two would call each other without end; the limit of 50 stops that and lets
        // the test fail instead.
        if ((message == WM_KEYDOWN || message == WM_MOUSEWHEEL) && ++handedBack < 50)
            return SendMessageW(GetWindow(parent, GW_CHILD), message, wParam, lParam);
        return CallWindowProcW(hostProcedure, parent, message, wParam, lParam);
    };
    // The click gives the window the focus, so that the key below reaches it first.
    desktop.click({30, 40});
    desktop.run([&] {
        handedBack = 0;
        hostProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(handingBack)));
    });

    desktop.key("space");
    EXPECT_EQ(desktop.run([] { return std::exchange(handedBack, 0); }), 1);
    desktop.wheel({350, 40}, 1);
    // The system itself may have given it to the host first.
    EXPECT_LE(desktop.run([] { return handedBack; }), 2);
}

TEST_F(Win32Window, TheHookFollowsActivationAndItsSwitchButAlwaysGoesWithTheLastWindow)
{
    closeWindow();
    watchHooksOf(nullptr);
    desktop.run([&] {
        const auto hooksAfter = [&](WPARAM activation) {
            SendMessageW(child(), WM_ACTIVATE, activation, 0);
            return WindowsCensus::take().hooks;
        };
        recorder.open(host);
        EXPECT_EQ(hooksAfter(WA_ACTIVE), 1);
        EXPECT_EQ(hooksAfter(WA_INACTIVE), 0);
        EXPECT_EQ(hooksAfter(WA_CLICKACTIVE), 1);
        // A second window comes and goes at once. The hook must stay, because the first window
        // still lives.
        Recorder().open(host);
        // With the switch off, deactivation leaves the existing hook alone, so 1 is expected.
        // Destroying the last window removes it all the same, and a window opened afterwards
        // installs none.
        mouseHookEnabled = false;
        EXPECT_EQ(hooksAfter(WA_INACTIVE), 1);

        window.reset();
        recorder.open(host);
        EXPECT_EQ(hooksAfter(WA_ACTIVE), 0);
        // The switch is global, so it is put back for the tests that follow.
        mouseHookEnabled = true;
    });
}

TEST_F(Win32Window, MayBeDestroyedInsideItsEvents)
{
    // Each word is the start of a line. "move -5" matches only the move outside the window, in the
    // middle of the drag.
    for (const char* event : {"paint", "down", "move -5", "up", "wheel"}) {
        reopen();
        desktop.run([&] {
            recorder.inside(event, [&] {
                // The action also discards what was heard so far, so any line found later came
                // after the destruction.
                window.reset();
                recorder.take();
            });
            window->invalidate({0, 0, 9, 9});
            // A second, separate area leaves painting to be done after the first callback has
            // destroyed the window.
            window->invalidate({50, 50, 59, 59});
        });
        desktop.wheel({10, 10}, 1);
        desktop.drag({10, 10}, {-5, 10});
        EXPECT_EQ(events(), Events{}) << event;
        EXPECT_EQ(child(), nullptr) << event;
        EXPECT_EQ(desktop.run(GetCapture), nullptr) << event;
        EXPECT_FALSE(isClassRegistered()) << event;
    }
}

TEST_F(Win32Window, LeavesNothingBehindHoweverItEnds)
{
    closeWindow();
    watchHooksOf(nullptr);
    const auto openTwo = [&] {
        const Timer timer(Timer::kShortestPeriod, [] {});
        // A parent that is destroyed beneath its window. DestroyWindow takes the children along,
        // while the `orphan` object lives on and must still answer calls.
        HWND doomed = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, host,
                                      nullptr, nullptr, nullptr);
        Recorder first;
        Recorder orphan;
        for (auto [each, parent] : {std::pair(&first, host), std::pair(&orphan, doomed)}) {
            each->open(parent);
            each->window->openTextField(kSampleField);
            each->window->paintNow();
        }
        EXPECT_TRUE(isClassRegistered());
        first.window.reset();
        DestroyWindow(doomed);
        EXPECT_EQ(orphan.window->runMenu(kSampleMenu), std::nullopt);
        // Opening in a parent that is already gone must leave nothing behind either.
        Recorder().open(doomed);
    };
    desktop.run([&] {
        // One round before the first census, so that things set up once and kept do not count as
        // leaks.
        openTwo();
        const auto before = WindowsCensus::take();
        for (int round = 0; round < 200; ++round)
            openTwo();
        EXPECT_EQ(WindowsCensus::take(), before);
        EXPECT_FALSE(isClassRegistered());

        // The census can see each of them.
        recorder.open(host);
        window->openTextField(kSampleField);
        const auto open = WindowsCensus::take();
        // The window and its text field.
        EXPECT_EQ(open.windows, before.windows + 2);
        EXPECT_GE(open.gdiObjects, before.gdiObjects + 2);
        EXPECT_EQ(open.hooks, 1);
    });
}

} // namespace
} // namespace kelvanor::test
