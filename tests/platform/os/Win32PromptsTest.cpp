/*
 * Works the menus, file dialogs, alerts and text fields of a window as a user would, and checks
 * their answers. Menus and dialogs block their caller, so answerOf() posts them to the window's
 * thread while the test's own thread plays the user, and then waits for the answer. The text field
 * does not block: openField() returns, and the outcome arrives as a line in the recorder. The last
 * two tests close the window while something is still open.
 */
#include "Win32Fixture.h"
#include "platform/os/Files.h"
#include "platform/os/OleSession.h"
#include "support/ScratchFolder.h"

namespace kelvanor::test {
namespace {

using namespace os;
using Path = std::optional<std::filesystem::path>;

class Win32Prompts : public Win32Fixture {
protected:
    /// Starts `prompt` on the window's thread, lets `user` work it, and returns its answer.
    template <typename Prompt>
    auto answerOf(Prompt prompt, const std::function<void()>& user)
    {
        // Shared with the posted task, which may still write its answer after a timeout has ended
        // this call. The outer optional tells whether the prompt has ended, apart from an answer
        // that is itself empty.
        const auto answer = std::make_shared<std::optional<decltype(prompt())>>();
        desktop.post([=] {
            const OleSession ole;
            answer->emplace(prompt());
        });
        // Runs right after posting, when the prompt may not be up yet, so `user` has to wait for
        // it first.
        user();
        if (!desktop.waitUntil([&] { return answer->has_value(); }))
            throw std::runtime_error("the prompt did not end");
        return **answer;
    }

    std::optional<int> menuAnswer(const std::function<void()>& user)
    {
        return answerOf([this] { return window->runMenu(kSampleMenu); }, user);
    }

    Path fileAnswer(FileDialog::Purpose purpose, const std::string& initial,
                    const std::function<void()>& user)
    {
        return answerOf(
            [=, this] {
                return window->runFileDialog({purpose, "Bank", initial, "", "kvb"});
            },
            user);
    }

    void openField()
    {
        desktop.run([&] { window->openTextField(kSampleField); });
    }

    // Must stay above `file`, which is built from it.
    const ScratchFolder folder;
    const std::filesystem::path file = folder / pathFromUtf8("Bj\u00f6rk \u97f3\u697d.kvb");
};

TEST_F(Win32Prompts, AMenuShowsItsItemsAndAnswersWithTheIndex)
{
    startAt({20, 20});
    EXPECT_EQ(menuAnswer([&] {
                  EXPECT_EQ(desktop.menuItems(), kSampleMenu.items);
                  desktop.chooseInMenu("Caf\u00e9");
              }),
              2);
    EXPECT_EQ(menuAnswer([&] { desktop.chooseInMenu("Drums & Bass"); }), 0);
    EXPECT_EQ(menuAnswer([&] { desktop.menuItems(), desktop.key("Escape"); }), std::nullopt);
}

TEST_F(Win32Prompts, APressThatOpensAMenuLeavesNoDragBehind)
{
    startAt({20, 20});
    // The menu runs inside the mouse-down callback, so the press is still being handled when the
    // menu takes over the mouse.
    recorder.inside("down", [&] { window->runMenu(kSampleMenu); });
    desktop.click({20, 20});
    desktop.chooseInMenu("Caf\u00e9");
    const Events heard = events();
    EXPECT_EQ(std::ranges::count(heard, "lost"), 1);
    // Windows keeps the capture per thread, so it has to be asked for on the window's thread.
    EXPECT_EQ(desktop.run(GetCapture), nullptr);
}

TEST_F(Win32Prompts, TheTextFieldEndsOnceOnReturnEscapeOrAClick)
{
    startAt({5, 5});
    openField();
    desktop.enterText("1.5k and more");
    openField();
    desktop.key("Escape");
    openField();
    desktop.type("A4");
    desktop.click({5, 5});
    // Return keeps the first six characters typed, the field's maximum. Escape gives back the text
    // it opened with. The click first ends the field and then still counts as a press on the
    // window.
    EXPECT_EQ(events(),
              (Events{"return 1.5k a", "escape \u00b5s", "unfocus A4", "down 5,5 left", "up 5,5 left"}));

    openField();
    // Closing by call hands the text to the caller, and no event may report it a second time.
    EXPECT_EQ(desktop.run([&] { return window->closeTextField(); }), "\u00b5s");
    EXPECT_EQ(events(), Events{});
    EXPECT_EQ(GetWindow(child(), GW_CHILD), nullptr);
}

TEST_F(Win32Prompts, ANarrowTextFieldGrowsToShowItsText)
{
    desktop.run([&] {
        window->openTextField({.area = {0, 20, 30, 31}, .text = "-18.00 dB"});
        const HWND field = GetWindow(child(), GW_CHILD);
        RECT inside{};
        GetClientRect(field, &inside);
        const auto columnOf = [&](int character) {
            // The low word is the x position. It is signed, because a character scrolled out to
            // the left has a negative one.
            return static_cast<short>(SendMessageW(field, EM_POSFROMCHAR, character, 0));
        };
        EXPECT_GE(columnOf(0), 0);
        // Character 8 is the "B", the last of nine.
        EXPECT_LT(columnOf(8), inside.right);
        // In the parent's coordinates the left edge must still be 0: a field at the edge has to
        // grow to the right only.
        MapWindowPoints(field, child(), reinterpret_cast<POINT*>(&inside), 2);
        EXPECT_EQ(inside.left, 0);
    });
}

TEST_F(Win32Prompts, FileDialogsAnswerWithForeignNames)
{
    using enum FileDialog::Purpose;
    // File dialogs can change the working folder of the whole process, so it is compared again at
    // the end.
    const auto workingFolder = std::filesystem::current_path();
    const auto accept = [&] { desktop.waitForDialog("Bank"), desktop.key("Return"); };
    EXPECT_EQ(fileAnswer(Save, utf8FromPath(file), accept), file);
    EXPECT_EQ(fileAnswer(Save, utf8FromPath(folder.path()),
                         [&] { desktop.waitForDialog("Bank"), desktop.enterText("typed"); }),
              folder / "typed.kvb");

    const Path onDesktop = fileAnswer(Save, "~/Desktop/My bank.kvb", accept);
    ASSERT_TRUE(onDesktop);
    EXPECT_EQ(onDesktop->parent_path().filename() / onDesktop->filename(), "Desktop\\My bank.kvb");

    // Created only now, because the first save above would otherwise have asked whether to replace
    // it.
    ASSERT_TRUE(writeFile(file, {}));
    EXPECT_EQ(fileAnswer(Open, "~/Desktop", [&] { desktop.chooseInFileDialog("Bank", file); }), file);
    EXPECT_EQ(fileAnswer(Open, "~", [&] { desktop.waitForDialog("Bank"), desktop.key("Escape"); }),
              std::nullopt);
    EXPECT_EQ(std::filesystem::current_path(), workingFolder);
}

TEST_F(Win32Prompts, EveryPromptEndsWhenItsWindowIsDestroyed)
{
    startAt({20, 20});
    EXPECT_EQ(menuAnswer([&] { desktop.menuItems(), closeWindow(); }), std::nullopt);

    reopen();
    answerOf(
        [&] {
            // The comma supplies a value for answerOf() to store.
            return window->runAlert({"Trouble", "It failed."}), true;
        },
        [&] { desktop.waitForDialog("Trouble"), closeWindow(); });

    // With the question whether to replace the file on top of it.
    reopen();
    ASSERT_TRUE(writeFile(file, {}));
    EXPECT_EQ(fileAnswer(FileDialog::Purpose::Save, utf8FromPath(file),
                         [&] {
                             const auto dialog = static_cast<HWND>(desktop.waitForDialog("Bank"));
                             desktop.key("Return");
                             // A modal question disables its owner, so a disabled dialog shows
                             // that the question is up.
                             EXPECT_TRUE(desktop.waitUntil([&] { return !IsWindowEnabled(dialog); }));
                             closeWindow();
                         }),
              std::nullopt);
    EXPECT_TRUE(IsWindowEnabled(host));

    reopen();
    openField();
    // This point lies inside the sample field, whose own context menu opens.
    desktop.click({150, 110}, kRightButton);
    desktop.menuItems();
    closeWindow();
    EXPECT_TRUE(desktop.waitUntil([] { return !GetCapture(); }));

    for (const bool byClick : {false, true}) {
        reopen();
        startAt({20, 20});
        openField();
        // Destroys the window from within the callback that reports the field's end. One line is
        // expected even for the click, since no window is left to hear the press.
        recorder.inside(byClick ? "unfocus" : "return", [&] { window.reset(); });
        byClick ? desktop.click({20, 20}) : desktop.key("Return");
        EXPECT_EQ(events().size(), 1u);
        EXPECT_EQ(child(), nullptr);
    }
}

TEST_F(Win32Prompts, AQuestionOfTheHostsIsLeftForTheUserToAnswer)
{
    // The alert's loop also runs the task posted next, so the host's question is nested inside the
    // alert.
    desktop.post([&] { window->runAlert({"Trouble", "It failed."}); });
    desktop.waitForDialog("Trouble");
    EXPECT_EQ(answerOf([&] { return MessageBoxW(host, L"Save the changes?", L"Session", MB_YESNO); },
                       [&] {
                           const auto question = static_cast<HWND>(desktop.waitForDialog("Session"));
                           closeWindow();
                           PostMessageW(question, WM_COMMAND, IDYES, 0);
                       }),
              IDYES);
    // The alert's call can return only after the question above it has, so its disappearance is
    // awaited last.
    EXPECT_TRUE(desktop.waitUntil([] { return !FindWindowW(nullptr, L"Trouble"); }));
}

} // namespace
} // namespace kelvanor::test
