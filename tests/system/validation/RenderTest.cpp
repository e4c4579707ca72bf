/*
 * Tests that the render checks see each planted fault, and that the plug-in's sound stays right
 * however the blocks are cut, the parameters move or the input misbehaves. The usual path is that
 * noiseFor makes a Sound, a CheckedRenderer replaces it by its rendering and counts faults, and
 * the test compares the faults with kNoFaults and often the sound with a reference. AtEachRate
 * repeats its tests for rows of kSessions, and puts the row's kernel setting in place before it
 * loads the library.
 */
#include "host/EditorWindow.h"
#include "system/Hosting.h"
#include "system/validation/Automation.h"
#include "system/validation/FaultyPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

namespace kelvanor::test {
namespace {

using namespace host;
using namespace std::chrono_literals;
using enum AAX_Stem;

constexpr bool kBrief = KELVANOR_BRIEF_VALIDATION;

/// Over the channels of `found`, from frame `first` on.
double largestDifference(const Sound& found, const Sound& expected, std::int64_t first = 0)
{
    // Only the channels of `found` count, so a mono sound can be held against the first channel of
    // a stereo one. A NaN leaves the maximum as it is; the callers find those through the
    // renderer's faults.
    double largest = 0;
    for (int channel = 0; channel < found.format().channels; ++channel)
        for (std::int64_t frame = first; frame < found.format().frames; ++frame)
            largest = std::max<double>(
                largest, std::abs(found.channel(channel)[frame] - expected.channel(channel)[frame]));
    return largest;
}

/// +6 dB at 2 kHz, above a high-pass whose long tail would show a state lost between blocks.
void setUpBell(Instance& instance, int mode)
{
    instance.set("Band4 Gain", bandGain(6));
    instance.set("HPF Frequency", 0.3);
    instance.set("HPF Bypass", 0);
    instance.set("Mode", processMode(mode));
    instance.settle();
}

TEST(Checks, SeeEachFaultPlantedInALoadedLibrary)
{
    using enum PlantedFault;
    // Each row gives the complete faults, so a planted fault must raise its own counter and leave
    // the others at zero.
    const std::pair<PlantedFault, RenderFaults> cases[]{
        {kNone, kNoFaults},
        {kAllocation, {.offences{.allocations = 1}}},
        {kFree, {.offences{.frees = 1}}},
        {kLock, {.offences{.locks = RealtimeWatch::seesLocks(RealtimeWatch::Code::kLibrary) ? 1 : 0}}},
        {kInfinity, {.notFinite = 1}},
        {kSkipsLastSample, {.unwritten = 1}},
        {kWritesBeforeOutput, {.strayWrites = 1}},
        {kWritesPastOutput, {.strayWrites = 1}},
        {kWritesToInput, {.strayWrites = 1}},
        {kLeavesFlushToZero, {.modeChanges = 1}},
    };
    // Loaded once for all cases, so its global vectors live on between them. kAllocation and kFree
    // each show because they are rendered once, in a single call.
    const Library library(system::programFolder() / kFaultyPluginFile);
    for (const auto& [fault, expected] : cases) {
        Instance instance(library, {.stem = kMono, .sampleRate = static_cast<float>(fault)});
        CheckedRenderer renderer(instance);
        Sound sound = noiseFor(instance, 64);
        renderer.render(sound, 64);

        RenderFaults found = renderer.faults();
        found.offences.locks = std::min(found.offences.locks, 1); // On Windows, unlocking counts too.
        EXPECT_EQ(found, expected) << "fault " << static_cast<int>(fault);
    }
}

/// One way to run the plug-in. Every column is a choice of the host or the user.
struct Session {
    int sampleRate;
    AAX_Stem stem;
    Echo echo;
    int kernelOption; ///< Of "FFT IR Len".
    int mode;         ///< Where there is time for only one.
};

// Serves as the test's name, for which gtest wants letters, digits and underscores, and no name
// twice. Options 0 to 3 print as 2, 8, 32 and 128, so option 1 at 48000 gives 48000Hz_8k.
std::ostream& operator<<(std::ostream& stream, const Session& session)
{
    return stream << session.sampleRate << "Hz_" << (2 << 2 * session.kernelOption) << 'k';
}

// The first three rows are all that a brief run has, and cover both stems and the three echoes.
// Two rows with the same rate need different kernel options, as the test names hold nothing else.
constexpr std::array<Session, 10> kSessions{{
    {8000, kStereo, Echo::kImmediate, 0, 1},
    {48000, kStereo, Echo::kDeferred, 1, 4},
    {192000, kMono, Echo::kNoAutomation, 1, 0},
    {22050, kMono, Echo::kDeferred, 0, 3},
    {44100, kStereo, Echo::kNoAutomation, 1, 2},
    {88200, kMono, Echo::kImmediate, 0, 1},
    {96000, kStereo, Echo::kImmediate, 0, 0},
    {384000, kStereo, Echo::kDeferred, 1, 2},
    {44100, kStereo, Echo::kImmediate, 2, 3},
    {384000, kMono, Echo::kImmediate, 3, 4},
}};
constexpr std::size_t kSessionsRun = kBrief ? 3 : kSessions.size();

class AtEachRate : public testing::TestWithParam<Session> {
protected:
    static std::string settings()
    {
        return std::string(R"({"FFT IR Len": )").append(std::to_string(GetParam().kernelOption)).append("}");
    }

    static InstanceOptions options(AAX_Stem stem = GetParam().stem)
    {
        return {stem, static_cast<float>(GetParam().sampleRate), GetParam().echo};
    }

    static std::vector<int> modes()
    {
        // One mode has to do for kernel options 2 and 3, and for any option in a brief run.
        const bool slow = kBrief || GetParam().kernelOption > 1;
        return slow ? std::vector{GetParam().mode} : std::vector{0, 1, 2, 3, 4};
    }

    /// Calls `change` before each of `blocks` blocks of 32 frames, and lets time pass as well.
    void automate(Instance& instance, CheckedRenderer& renderer, int blocks,
                  const std::function<void()>& change);

    void weatherAStorm(Instance& instance);

    // Declared before the library, so that the setting is there when the library loads, and
    // outlives it.
    const RegistryValue globals{"globals", settings()};
    const Library library;
    Random random{static_cast<unsigned>(GetParam().sampleRate)};
};

INSTANTIATE_TEST_SUITE_P(, AtEachRate, testing::ValuesIn(kSessions.data(), kSessions.data() + kSessionsRun),
                         testing::PrintToStringParamName());

/// Runs of each fixed length, an empty block, and then random lengths.
std::vector<int> blockLengths(Random& random)
{
    // Pairs of length and count. They come to 25256 frames in 396 blocks, to which the 12 random
    // ones add between 12 and 49152 frames.
    constexpr std::array<std::pair<int, int>, 7> kRuns{
        {{1, 300}, {17, 70}, {64, 20}, {1024, 2}, {2027, 2}, {16384, 1}, {0, 1}}};
    std::vector<int> lengths;
    for (const auto& [length, count] : kRuns)
        lengths.insert(lengths.end(), count, length);
    std::generate_n(std::back_inserter(lengths), 12, [&] { return randomBlockLength(random, 4096); });
    return lengths;
}

TEST_P(AtEachRate, TheSoundIsTheSameHoweverTheHostHandsItOver)
{
    const std::vector<int> lengths = blockLengths(random);
    const int pass = std::accumulate(lengths.begin(), lengths.end(), 0);
    for (const int mode : modes()) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        Instance measured(library, options());
        setUpBell(measured, mode);
        EXPECT_NEAR(measureGain(measured, 2000), 6, 0.2);

        Instance plain(library, options(kStereo));
        setUpBell(plain, mode);
        // One pass with separate buffers, one in place, and the latency on top for what is still
        // inside the plug-in.
        const int frames = 2 * pass + plain.latency();
        Sound expected = noiseFor(plain, frames);
        CheckedRenderer(plain).render(expected, 512);

        for (const AAX_Stem stem : {kMono, kStereo}) {
            Instance instance(library, options(stem));
            setUpBell(instance, mode);
            CheckedRenderer renderer(instance);
            Sound sound = noiseFor(instance, frames);
            int done = 0;
            for (const bool inPlace : {false, true}) {
                renderer.inPlace = inPlace;
                // Mono has a transport only in place, and stereo only with separate buffers, so
                // that the two stems together cover the four combinations.
                instance.context().transport.exists = inPlace == (stem == kMono);
                for (const int length : lengths)
                    renderer.render(sound, std::exchange(done, done + length), length);
            }
            for (; done < frames; done += 1024) // Every latency is a multiple.
                renderer.render(sound, done, 1024);
            EXPECT_EQ(renderer.faults(), kNoFaults) << instance.channels() << " channels";
            EXPECT_LT(largestDifference(sound, expected), 1e-6) << instance.channels() << " channels";
        }
    }
}

void AtEachRate::automate(Instance& instance, CheckedRenderer& renderer, int blocks,
                          const std::function<void()>& change)
{
    constexpr int kBlockLength = 32;
    for (int block = 0; block < blocks; ++block) {
        change();
        system::runMessageLoop(1ms);
        Sound sound = noiseFor(instance, kBlockLength, random());
        renderer.inPlace = random() % 2 == 0;
        renderer.render(sound, kBlockLength);
    }

    // What the changes did to a long kernel comes out only after the latency.
    Sound aftermath = noiseFor(instance, instance.latency() + 4096, random());
    renderer.render(aftermath, randomBlockLength(random));
}

void AtEachRate::weatherAStorm(Instance& instance)
{
    // Taken first, since the end of the storm loads it again and expects the input back unchanged.
    // The instance must therefore arrive with a flat curve.
    const Project calm = Project::of(instance);
    CheckedRenderer renderer(instance);
    for (const int mode : modes()) {
        instance.set("Mode", processMode(mode));
        // Eight blocks with nearly everything moving, then 64 with single moves, in which the
        // bypasses may take part too.
        automate(instance, renderer, 8, [&] {
            automateAll(instance, random, {"Mode", "A/B", "Bypass", "Master Bypass"});
        });
        automate(instance, renderer, 64, [&] { automateOne(instance, random, {"Mode", "A/B"}); });
        // The renderer counts on from mode to mode, so the first mode reported is the one where
        // the faults began.
        EXPECT_EQ(renderer.faults(), kNoFaults) << "mode " << mode;
    }
    automate(instance, renderer, 8, [&] { automateAll(instance, random); });
    for (const double end : {0, 1})
        automate(instance, renderer, 1, [&] {
            for (const Parameter& parameter : instance.parameters())
                instance.set(parameter.name, parameter.name.ends_with("Bypass") ? 0 : end);
            instance.deliverEchoes();
        });

    calm.restore(instance);
    instance.settle();
    const Sound input = noiseFor(instance, 1024);
    Sound output = input;
    renderer.render(output, 1024);
    EXPECT_LT(largestDifference(output, input), 1e-6) << "the storm has left a trace in a flat equaliser";
    EXPECT_EQ(renderer.faults(), kNoFaults);
}

TEST_P(AtEachRate, AnyAutomationLeavesTheOutputWhole)
{
    Instance instance(library, options());
    weatherAStorm(instance);
}

TEST_P(AtEachRate, AnyAutomationLeavesTheOutputWholeWithTheEditorOpen)
{
    Instance instance(library, options());
    showAnalyser(instance, GetParam().mode % kEditorPages);
    const EditorWindow editor(instance);
    // Shifts the numbers by one. The fixture seeds `random` alike for each test of a session, and
    // this storm would otherwise repeat the draws of the one without an editor.
    random.discard(1);
    weatherAStorm(instance);
}

TEST_P(AtEachRate, TheSoundRecoversFromSamplesThatAreNoAudio)
{
    using Limits = std::numeric_limits<float>;
    constexpr std::array kNoAudio{Limits::quiet_NaN(), Limits::signaling_NaN(), Limits::infinity(),
                                  -Limits::infinity(), Limits::max(),           Limits::denorm_min()};
    Instance spared(library, options());
    // Both get the same settings and noise; only the struck one has the analyser, the editor and
    // the bad samples.
    Instance struck(library, options());
    showAnalyser(struck);
    const EditorWindow editor(struck);
    setUpBell(spared, GetParam().mode);
    setUpBell(struck, GetParam().mode);

    // Even a plug-in that let them into its filters would have to be well after a quarter of a second.
    const int recovered = 2 * struck.latency() + GetParam().sampleRate / 4;
    Sound expected = noiseFor(spared, recovered + 1024);
    Sound sound = expected;
    // The six values land seven frames apart, from 0 to 35, and take turns between the channels.
    // In stereo the first channel gets frames 0, 14 and 28.
    for (int i = 0; i < std::ssize(kNoAudio); ++i)
        sound.channel(i % struck.channels())[i * 7] = kNoAudio[i];

    CheckedRenderer(spared).render(expected, 1024);
    CheckedRenderer renderer(struck);
    renderer.render(sound, 1024);
    system::runMessageLoop(50ms); // For the editor to meet whatever stuck in the meters.
    // Counts from the first block on: the output has to stay finite even while the bad samples go
    // in.
    EXPECT_EQ(renderer.faults(), kNoFaults);
    // Only the last 1024 frames are compared. At 48000 Hz they start 12000 frames after twice the
    // latency.
    EXPECT_LT(largestDifference(sound, expected, recovered), 1e-4);
}

/// This pumps a sharp resonance as a child does a swing, by some 4 dB each time. From full scale it outgrows
/// a float within three seconds; the noise here is louder, to get there sooner.
TEST(Automation, ThrowingEveryBandFromEndToEndLeavesTheOutputFinite)
{
    // Forty swings of this length come to 40000 frames, about 0.9 seconds at 44100 Hz.
    constexpr int kRampFrames = 1000;
    const Library library;
    Instance instance(library, {.sampleRate = 44100});
    showAnalyser(instance);
    const EditorWindow editor(instance);
    for (const char* name : {"Gain", "Scale", "Shift", "Band1 Type", "Band6 Type"})
        instance.set(name, 1);

    CheckedRenderer renderer(instance);
    for (int swing = 0; swing < 40; ++swing) {
        for (const Parameter& parameter : instance.parameters()) {
            // The leading space leaves out the parameter named just "Gain", which was set before
            // the loop.
            if (parameter.name.ends_with(" Gain") || parameter.name.ends_with(" Q"))
                instance.set(parameter.name, 1);
            // Even swings go to 0 and odd ones to 1, so the frequencies jump from end to end once
            // per block.
            if (parameter.name.ends_with(" Frequency"))
                instance.set(parameter.name, swing % 2);
        }
        system::runMessageLoop(30ms);
        Sound sound = noiseFor(instance, kRampFrames, swing);
        // Only the first channel is made louder. 1e17 leaves about 21 powers of ten below the
        // largest float, 3.4e38.
        std::for_each_n(sound.channel(0), kRampFrames, [](float& sample) { sample *= 1e17f; });
        renderer.render(sound, kRampFrames);
    }
    EXPECT_EQ(renderer.faults(), kNoFaults);
}

} // namespace
} // namespace kelvanor::test
