#include "support/RealtimeWatch.h"
#include "system/Hosting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvanor::test {
namespace {

using namespace host;
using enum AAX_Result;

class Parameters : public testing::Test {
protected:
    Library library;
    Instance instance{library};
    AAX_IEffectParameters& effect = instance.effect();
};

TEST_F(Parameters, KeepTheIdentifiersAndStepsThatProjectsHold)
{
    struct Case {
        int index;
        const char* name;
        const char* id;
        int steps;
        const char* highest;
    };
    const Case cases[] = {
        {0, "Bypass", " dd ", 2, "On"},
        {1, "Gain", "!dl ", 1000, "36.00 dB"}, // Two decimals only if the library has found its resources.
        {10, "HPF2 Order", "*dd ", 8, "48 dB"},
        {19, "Band1 Type", "3dd ", 2, "1 Shelf/Bell"},
        {52, "Solo", "Tdd ", 2, "On"},
        {53, "Master Bypass", "MasterBypassID", 2, "bypass"},
    };
    ASSERT_EQ(instance.parameters().size(), 54u);
    for (const auto& [index, name, id, steps, highest] : cases) {
        const Parameter& parameter = instance.parameters()[index];
        EXPECT_EQ(parameter.name, name);
        EXPECT_EQ(parameter.id, id);
        EXPECT_EQ(parameter.info.steps, steps);
        EXPECT_EQ(parameter.info.type == AAX_ParameterType::kDiscrete, steps != 1000) << name;
        EXPECT_EQ(instance.text(name, 1), highest);
    }

    double typed = -1;
    EXPECT_EQ(effect.ReadParameterText("!dl ", "3 dB", typed), kInvalidValue);
    EXPECT_EQ(effect.ReadParameterText("MasterBypassID", "bypass", typed), kSuccess);
    EXPECT_EQ(typed, 1);
    EXPECT_EQ(instance.text("Master Bypass", 0), "on");
}

TEST_F(Parameters, OnlySwitchesTellWhetherTheyAreOn)
{
    using enum AAX_ValueInfo;
    const auto ask = [&](const char* id, AAX_ValueInfo selector) {
        std::int32_t value = -1;
        const AAX_Result result = effect.GetParameterValueInfo(id, selector, value);
        return std::pair(result, value);
    };
    EXPECT_EQ(ask("Tdd ", kSwitchedOn), std::pair(kSuccess, 0));
    instance.set("Solo", 1);
    EXPECT_EQ(ask("Tdd ", kSwitchedOn), std::pair(kSuccess, 1));
    EXPECT_EQ(ask("Tdd ", kBandShape), std::pair(kNotImplemented, 0));
    for (const char* id : {"!dl ", "3dd ", "MasterBypassID", "none"})
        EXPECT_EQ(ask(id, kSwitchedOn), std::pair(kNotImplemented, 0)) << id;
}

TEST_F(Parameters, UpdatesAreCheckedCountedAndPostedOnce)
{
    std::vector<std::string> posted;
    instance.onPacket = [&](const char* id) { posted.emplace_back(id); };
    const auto update = [&](const char* id, double value) {
        return effect.UpdateParameterNormalizedValue(id, value, AAX_UpdateSource::kHost);
    };
    EXPECT_EQ(update("!dl ", 0.25), kSuccess);
    EXPECT_EQ(update("!dl ", 1e300), kSuccess);
    EXPECT_EQ(update("!dl ", NAN), kInvalidValue);
    EXPECT_EQ(update("none", 0), kNoSuchParameter);
    EXPECT_EQ(update(nullptr, 0), kNoSuchParameter);

    EXPECT_EQ(instance.value("Gain"), 1);
    EXPECT_EQ(effect.GetNumberOfChanges(), 2u);
    effect.DispatchPackets();
    effect.DispatchPackets();
    EXPECT_EQ(posted, std::vector<std::string>{"!dl "});
    EXPECT_TRUE(instance.takeEvents().empty()) << "the host's own changes come back to it";
}

TEST_F(Parameters, AutomationAndMasterBypassReachTheSound)
{
    for (const AAX_Stem stem : {AAX_Stem::kMono, AAX_Stem::kStereo}) {
        Instance insert(library, {stem, 96000});
        insert.set("Band4 Gain", bandGain(9));
        EXPECT_NEAR(measureGain(insert, 2000), 9, 0.1);
        insert.set("Master Bypass", 1);
        EXPECT_NEAR(measureGain(insert, 2000), 0, 1e-4);
        insert.set("Master Bypass", 0);
        EXPECT_NEAR(measureGain(insert, 2000), 9, 0.1);
    }
}

TEST_F(Parameters, TheHostsBypassFollowsTheMasterBypass)
{
    for (const Echo echo : {Echo::kImmediate, Echo::kDeferred, Echo::kNoAutomation}) {
        SCOPED_TRACE(static_cast<int>(echo));
        Instance insert(library, {.echo = echo});
        std::vector<std::string> posted;
        insert.onPacket = [&](const char* id) { posted.emplace_back(id); };
        for (const double bypassed : {1.0, 0.0}) {
            insert.set("Master Bypass", bypassed);
            insert.deliverEchoes();
            insert.effect().DispatchPackets();
            EXPECT_EQ(insert.value("Bypass"), bypassed);
            EXPECT_EQ(insert.text("Bypass", insert.value("Bypass")), bypassed != 0 ? "On" : "Off");
            EXPECT_EQ(posted, (std::vector<std::string>{" dd ", "MasterBypassID"}));
            posted.clear();
        }
        EXPECT_TRUE(insert.takeEvents().empty()) << "the host's own change came back to it as an edit";
    }
}

TEST_F(Parameters, EachNewLatencyReachesTheHostOnce)
{
    for (const auto& [mode, latency] : {std::pair(1.0, 4096.0), std::pair(0.5, 0.0)}) {
        instance.set("Mode", mode);
        instance.settle();
        EXPECT_EQ(instance.takeEvents(), (std::vector<Event>{{Event::Kind::kLatency, "", latency}}));
    }
}

TEST_F(Parameters, OneRenderCallServesSeveralInstancesAndSkipsThoseNotReady)
{
    constexpr int kFrames = 64;
    Instance quiet(library, {AAX_Stem::kMono});
    quiet.set("Gain", 0);
    quiet.settle();
    quiet.context().transport.exists = false;

    const std::vector<float> ones(kFrames, 1);
    const std::array inputs{ones.data(), ones.data()};
    Sound stereo({48000, 2, kFrames});
    Sound mono({48000, 1, kFrames});
    const void* noAdapter = nullptr;
    std::array<const void*, 10> blank{};
    std::array<const void*, 10> notReset{};
    notReset[7] = &noAdapter;
    const std::array<const void*, 4> contexts{
        blank.data(), instance.context().prepare(inputs.data(), stereo.channelsFrom(0).data(), kFrames),
        notReset.data(), quiet.context().prepare(inputs.data(), mono.channelsFrom(0).data(), kFrames)};

    const AAX_ProcessProc render = library.component(AAX_Stem::kStereo).render;
    EXPECT_EQ(offencesOf([&] { render(contexts.data(), contexts.data() + contexts.size()); }), kNoOffences);
    EXPECT_NEAR(stereo.channel(1)[kFrames - 1], 1, 1e-3);
    EXPECT_NEAR(mono.channel(0)[kFrames - 1], std::pow(10, -36.0 / 20), 1e-4);
}

} // namespace
} // namespace kelvanor::test
