/*
 * Checks against real Windows services that settings reach the registry and that the timer reports
 * a latency change. The registry test starts this same executable again, with a filter that picks
 * the disabled test, and that child hands its result back as its exit code.
 */
#include "plug/PlugRig.h"

#include "support/os/MessageLoop.h"

#include <windows.h>

namespace kelvanor::test {
namespace {

using OnWindows = PlugTest;

constexpr DWORD kPatienceMs = 60'000;

/// Runs one test of this program in a process of its own, and answers the exit code.
DWORD runInSecondProcess(const std::wstring& test)
{
    std::array<wchar_t, MAX_PATH> program{};
    GetModuleFileNameW(nullptr, program.data(), MAX_PATH);
    // CreateProcessW may write into the command line, so it gets a buffer of its own. The
    // program's path is passed separately, and "second" merely fills the place of argv[0].
    std::wstring command = L"second --gtest_brief=1 --gtest_also_run_disabled_tests --gtest_filter=" + test;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Stays STILL_ACTIVE, which is 259, if the process does not start or outlasts the wait, so
    // neither case can pass for the expected 163.
    DWORD exitCode = STILL_ACTIVE;
    if (CreateProcessW(program.data(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
        WaitForSingleObject(process.hProcess, kPatienceMs);
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    return exitCode;
}

/// Exits with a hundredth of the latency that the registry's "FFT IR Len" gives it.
TEST(SecondProcess, DISABLED_ReportsItsLatency)
{
    PlugRig rig;
    rig.set(kMode, kModeLinearPhase);
    rig.plug.updateLatency();
    // Leaves before gtest can set a status of its own. The division drops the remainder: a latency
    // of 16384 gives 163.
    ExitProcess(rig.plug.getAeffect()->initialDelay / 100);
}

TEST_F(OnWindows, SettingsGoToTheRealRegistryWhereASecondProcessFindsThem)
{
    createPlug(nullptr);
    std::array<char, 8192> text{};
    DWORD size = text.size();
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, R"(SOFTWARE\Tarnwick\Kelvanor)", "globals", RRF_RT_REG_SZ,
                           nullptr, text.data(), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(getJSONArraySize(parseJSON(text.data()).get()), 33);

    choose("FFT IR Len", "32k");
    EXPECT_EQ(runInSecondProcess(L"SecondProcess.*"), 163u);
}

TEST_F(OnWindows, TheRealTimerReportsALatencyChange)
{
    PlugRig rig;
    rig.plug.setParameter(kMode, 1);
    ASSERT_TRUE(rig.calls.empty());

    // The host hears of the change only once messages are dispatched, hence the empty list just
    // before.
    runMessageLoopUntil([&] { return !rig.calls.empty(); });
    EXPECT_EQ(rig.calls, (std::vector<HostCall>{{audioMasterIOChanged}}));
    EXPECT_EQ(rig.plug.getAeffect()->initialDelay, 4096);
}

} // namespace
} // namespace kelvanor::test
