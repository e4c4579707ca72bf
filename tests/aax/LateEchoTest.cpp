#include "aax/AAXWrap_Parameters.h"

#include <gtest/gtest.h>

#include <deque>

namespace kelvanor::test {
namespace {

/// A host that echoes each requested value only when it is told to.
class LateEcho : public testing::Test, AAX_IController, AAX_IAutomation {
protected:
    LateEcho() { adapter.Initialize(this); }

    void echo(std::size_t count)
    {
        for (; count > 0 && !requests.empty(); --count) {
            const auto [id, value] = requests.front();
            requests.pop_front();
            adapter.UpdateParameterNormalizedValue(id.c_str(), value, AAX_UpdateSource::kEffect);
        }
    }

    void echoAll() { echo(SIZE_MAX); }

    std::string idOf(int index)
    {
        AAX_CString id;
        adapter.GetParameterIDFromIndex(index, id);
        return id.text;
    }

    double hostsCopyOf(int index)
    {
        double value = -1;
        adapter.GetParameterNormalizedValue(idOf(index).c_str(), value);
        return value;
    }

    std::deque<std::pair<std::string, double>> requests;
    AAXWrap_Parameters adapter;
    Plug& plug = adapter.getPlug();

private:
    float GetSampleRate() noexcept override { return 48000; }
    AAX_Stem GetStemFormat() noexcept override { return AAX_Stem::kStereo; }
    void SetSignalLatency(std::int32_t) noexcept override {}
    AAX_IAutomation* GetAutomation() noexcept override { return this; }
    IACFUnknown* GetEffectParameters() noexcept override { return &adapter; }
    void PostPacket(const char*) noexcept override {}
    void Touch(const char*) noexcept override {}
    void RequestValue(const char* id, double value) noexcept override { requests.emplace_back(id, value); }
    void Release(const char*) noexcept override {}
};

TEST_F(LateEcho, SteppingAheadOfTheHostOverwritesNoProgramOrSnapshot)
{
    constexpr std::array kGains{0.125f, 0.25f, 0.375f, 0.625f, 0.75f};
    for (const auto choose : {&PlugBase::setProgram, &PlugBase::selectSnapshot}) {
        for (int slot = 0; slot < std::ssize(kGains); ++slot) {
            (plug.*choose)(slot);
            plug.setParameterAutomated(kGain, kGains[slot]);
            echoAll();
        }

        // The host stays two choices behind.
        std::deque<std::size_t> unanswered;
        for (const int slot : {0, 1, 2, 1, 2, 3, 4}) {
            const std::size_t before = requests.size();
            (plug.*choose)(slot);
            unanswered.push_back(requests.size() - before);
            if (unanswered.size() > 2) {
                echo(unanswered.front());
                unanswered.pop_front();
            }
            EXPECT_EQ(plug.getParameter(kGain), kGains[slot]);
        }
        echoAll();
        EXPECT_EQ(hostsCopyOf(kGain), kGains.back());

        for (int slot = 0; slot < std::ssize(kGains); ++slot) {
            (plug.*choose)(slot);
            echoAll();
            EXPECT_EQ(plug.getParameter(kGain), kGains[slot]) << slot;
        }
    }
}

TEST_F(LateEcho, TheHostsOwnValuesAlwaysArriveAndBothSidesEndAlike)
{
    const std::string gain = idOf(kGain);

    // Automation that happens to equal a request is not its echo.
    plug.setParameterAutomated(kGain, 0.25f);
    plug.setParameterAutomated(kGain, 0.75f);
    adapter.UpdateParameterNormalizedValue(gain.c_str(), 0.25, AAX_UpdateSource::kHost);
    EXPECT_EQ(plug.getParameter(kGain), 0.25f);
    echoAll();
    EXPECT_EQ(plug.getParameter(kGain), hostsCopyOf(kGain));

    // A control surface's request comes back the same way as the plug-in's, here after one that was lost.
    plug.setParameterAutomated(kGain, 0.5f);
    requests.clear();
    adapter.SetParameterNormalizedValue(gain.c_str(), 0.125);
    echoAll();
    EXPECT_EQ(plug.getParameter(kGain), 0.125f);
}

} // namespace
} // namespace kelvanor::test
