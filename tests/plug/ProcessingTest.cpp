/*
 * Renders audio through the plug and compares it with a reference built from the same band
 * settings. The reference runs a separate one-channel bank for left, right, mid and side, and
 * expectedOutput combines these with a dry signal of equal delay into what a route should give.
 * Later tests turn to delay, odd buffers, meters, analyser, gain and clipping, mostly in bypass so
 * that the input itself is the reference. The plug keeps its audio from one render to the next, so
 * settle or resume separates cases that must not influence each other.
 */
#include "plug/PlugRig.h"
#include "plug/Rendering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvanor::test {
namespace {

constexpr int kLatency = 1024; // Of the "2k" kernel.
constexpr double kOutputGain = 0.5;

/// One channel through a bank of its own with the bands of `plug`, and the output gain.
Signal equalised(const Plug& plug, Signal signal)
{
    FFTEQBank bank;
    // The kernel is twice the latency: 2048 points for a delay of 1024.
    bank.setFFTSize(2 * kLatency);
    for (int band = 0; band < EQBank::kNumBands; ++band) {
        const BandSettings& settings = plug.getBand(band, 0)->getSettings();
        bank.setBypass(settings.bypass, band, 0);
        bank.setType(settings.type, band, 0);
        bank.setOrder(settings.order, band, 0);
        bank.setFrequency(settings.frequency, band, 0);
        bank.setGain(settings.gain, band, 0);
        bank.setQ(settings.q, band, 0);
        bank.setShift(settings.shift, band, 0);
    }
    bank.setMode(static_cast<int>(plug.getParameterRealValue(kMode)));

    Signal silence(2 * kLatency);
    // The bank keeps its state between the two parts. The silence lets the new coefficients take
    // hold and leaves nothing in the history, so the signal starts as it does after settle.
    for (Signal* part : {&silence, &signal}) {
        double* samples = part->data();
        bank.processDouble(&samples, static_cast<int>(part->size()), 1);
    }
    // The bank works in place, so signal now holds its output. Decibels become a factor here,
    // about 0.5 for -6.02 dB.
    return mix(std::pow(10.0, plug.getParameterRealValue(kGain) / 20.0), signal);
}

/// Left, right, mid and side.
struct Views {
    // Mid is l + r and side is l - r, both without a half; decoding supplies it. For l = 0.6 and r
    // = 0.2 they are 0.8 and 0.4, and 0.5 * 0.8 + 0.5 * 0.4 is 0.6 again.
    Signal l, r, m, s;

    template <typename Treat>
    Views(const Stereo& in, Treat treat)
        : l(treat(in[0])),
          r(treat(in[1])),
          m(treat(mix(1, in[0], 1, in[1]))),
          s(treat(mix(1, in[0], -1, in[1])))
    {}
};

Stereo expectedOutput(StereoMode mode, SoloMode solo, const Views& wet, const Views& dry)
{
    const Signal none(wet.l.size());
    const auto decoded = [](const Signal& m, const Signal& s) {
        return Stereo{mix(.5, m, .5, s), mix(.5, m, -.5, s)};
    };
    // One row for each stereo mode in the order of the enumeration. The part that is not processed
    // passes dry, or falls silent under a solo. Side shows how the solos differ: Select puts it
    // into both outputs with one sign, Mute keeps it in opposite signs.
    const Stereo table[][3] = {
        // No solo, Select, Mute
        {{wet.l, wet.r}, {wet.l, wet.r}, {wet.l, wet.r}},
        {decoded(wet.m, dry.s), decoded(wet.m, none), decoded(wet.m, none)},
        {decoded(dry.m, wet.s), decoded(wet.s, none), decoded(none, wet.s)},
        {{wet.l, dry.r}, {wet.l, wet.l}, {wet.l, none}},
        {{dry.l, wet.r}, {wet.r, wet.r}, {none, wet.r}},
    };
    return table[static_cast<int>(mode)][static_cast<int>(solo)];
}

class Processing : public PlugTest {
protected:
    // Every test begins with this kernel, which is what kLatency relies on.
    Processing() { apply("FFT IR Len", "2k"); }

    void apply(std::string_view setting, std::string_view label)
    {
        choose(setting, label);
        plug.applySettings();
    }

    void shapeTheSound()
    {
        rig.set(kBand3Gain, 9);
        rig.set(kBand6Gain, -6);
        rig.set(kGain, static_cast<float>(20 * std::log10(kOutputGain)));
    }

    /// Forgets all audio, and lets the coefficients arrive.
    void settle()
    {
        plug.resume();
        // These 1000 frames are also as long as the glide of the output gain, so the next render
        // starts at its final value.
        render(plug, {Signal(1000), Signal(1000)});
    }

    Stereo analysed(int frames) const
    {
        Stereo data{Signal(frames), Signal(frames)};
        plug.getAnalyserData(data[0], data[1]);
        return data;
    }

    PlugRig rig;
    // Refers into rig and so has to be declared after it.
    Plug& plug = rig.plug;
};

class EachProcessMode : public Processing, public testing::WithParamInterface<int> {
protected:
    EachProcessMode()
    {
        shapeTheSound();
        rig.set(kMode, static_cast<float>(GetParam()));
    }

    Views wetViews(const Stereo& input) const
    {
        return {input, [&](const Signal& signal) { return equalised(plug, signal); }};
    }

    static Views dryViews(const Stereo& input)
    {
        // The modes before this one add no delay. From here on the dry path must lag as much as
        // the wet one, or the two would not line up where a route mixes them.
        const int latency = GetParam() >= kModeAnaloguePhase ? kLatency : 0;
        return {input, [=](const Signal& signal) { return delayed(signal, latency); }};
    }

    void route(StereoMode mode, SoloMode solo, bool bypassed)
    {
        // The setting only says what a solo does; kSolo below switches it on. With no solo the
        // choice is "Select" and has no effect.
        apply("Solo Mode", solo == SoloMode::kMute ? "Mute" : "Select");
        plug.setParameter(kStereoMode, static_cast<float>(mode) / 5);
        plug.setParameter(kSolo, solo == SoloMode::kOff ? 0 : 1);
        plug.setBypass(bypassed);
    }
};

// The range leaves out its end, so the + 1 brings in Linear Phase. The first argument is empty
// because the suite needs no prefix.
INSTANTIATE_TEST_SUITE_P(, EachProcessMode, testing::Range<int>(kModeDigital, kModeLinearPhase + 1));

// The audio never stops between the rows, so each one also shows that a change of route leaves no gap and
// brings back nothing old.
TEST_P(EachProcessMode, EveryRouteIsRightFromItsFirstSample)
{
    constexpr int kRoutes = 5 * 3 * 2;
    constexpr int kFramesEach = 400;
    const Stereo input = noise(kRoutes * kFramesEach);
    const Views wet = wetViews(input);
    const Views dry = dryViews(input);

    for (const bool mono : {false, true}) {
        for (const auto renderer : {render<float>, render<double>}) {
            // Once for each renderer and not for each row, as the rows must follow one another
            // without a break.
            settle();
            for (int row = 0; row < kRoutes; ++row) {
                // The row number holds all three choices. Row 17 is mode 2, solo 1 and, as 17 / 5
                // is 3 and odd, bypassed.
                const auto mode = static_cast<StereoMode>(row % 5);
                const auto solo = static_cast<SoloMode>(row / 10);
                const bool bypassed = row / 5 % 2 == 1;
                route(mode, solo, bypassed);

                // Bypass swaps the equalised views for dry ones but leaves the solo at work.
                const Views& heard = bypassed ? dry : wet;
                Stereo in = slice(input, row * kFramesEach, (row + 1) * kFramesEach);
                // Cut from views of the whole input, because with a latency the first 1024 frames
                // of a row's output belong to earlier rows.
                Stereo expected =
                    slice(mono ? Stereo{heard.l, heard.l} : expectedOutput(mode, solo, heard, dry),
                          row * kFramesEach, (row + 1) * kFramesEach);
                // An empty right channel makes the render mono. Then neither mode nor solo counts,
                // and the left channel is simply heard.
                if (mono)
                    in[1] = expected[1] = {};
                ASSERT_TRUE(areClose(renderer(plug, in, {kFramesEach}), expected))
                    << row << (mono ? " mono" : "");
            }
        }
    }
}

TEST_P(EachProcessMode, TheBlockSizeDoesNotMatter)
{
    const Stereo input = noise(22000);
    route(StereoMode::kMid, SoloMode::kOff, false);
    settle();
    const Stereo expected =
        expectedOutput(StereoMode::kMid, SoloMode::kOff, wetViews(input), dryViews(input));
    // The sizes include an empty block, a single frame, both sides of the 1024 frame latency and a
    // block far longer than the kernel.
    EXPECT_TRUE(areClose(render(plug, input, {1, 0, 31, 1024, 1025, 16384, 2500}), expected, 1e-11));
}

TEST_P(EachProcessMode, SamplesThatAreNoAudioCountAsSilence)
{
    Stereo input = noise(3000);
    // The reference has true zeros exactly where the damaged copy gets its bad samples, so the
    // outputs agree only if those count as zeros and do no harm to their neighbours.
    input[0][10] = input[0][20] = input[1][30] = input[1][40] = 0;
    Stereo damaged = input;
    damaged[0][10] = NAN;
    damaged[0][20] = INFINITY;
    damaged[1][30] = -INFINITY;
    // Finite even as a float, yet far too large to be audio.
    damaged[1][40] = 3e38;

    const Views wet = wetViews(input);
    for (const auto renderer : {render<float>, render<double>}) {
        settle();
        EXPECT_TRUE(areClose(renderer(plug, damaged, {700}), {wet.l, wet.r}));
        // This comparison also fails if a NaN has reached a meter.
        EXPECT_LT(plug.getMeterLevel(false) + plug.getMeterLevel(true), 1);
    }
}

TEST_F(Processing, ABandBoostsItsFrequencyAtTheHostsRateWhateverNonsenseFollows)
{
    rig.set(kBand4Gain, 12);
    // Only the first rate is usable and the others must leave it in force. The tone is computed
    // for 96000 throughout, so another rate would move the boost away from it.
    for (const float rate : {96000.0f, 0.0f, -1.0f, NAN, INFINITY, 1e-30f}) {
        plug.setSampleRate(rate);
        settle();
        Signal tone(4800);
        for (int frame = 0; frame < 4800; ++frame)
            tone[frame] = std::sin(2 * std::numbers::pi * 2000 * frame / 96000);
        const Signal out = render(plug, {tone, {}})[0];
        // One cycle is 48 frames, so a sample falls right on each peak and the maximum is the true
        // amplitude. The first half is skipped to let the filter settle.
        EXPECT_NEAR(20 * std::log10(*std::max_element(out.begin() + 2400, out.end())), 12, 0.1) << rate;
    }
}

TEST_F(Processing, TheDelayFollowsTheKernelLengthAndResumeEmptiesIt)
{
    const Stereo input = noise(6000);
    rig.set(kMode, kModeLinearPhase);
    plug.setBypass(true);
    // Fills the delay line with audio that must not come out again after resume.
    render(plug, input);
    plug.resume();
    // In bypass the plug is a pure delay, so a tolerance of 0 is fair.
    EXPECT_TRUE(areClose(render(plug, input), {delayed(input[0], 1024), delayed(input[1], 1024)}, 0));
    apply("FFT IR Len", "8k");
    // The longer delay of 8k / 2 starts with silence, not with what the shorter one still held.
    EXPECT_TRUE(areClose(render(plug, input), {delayed(input[0], 4096), delayed(input[1], 4096)}, 0));
}

TEST_F(Processing, OddBuffersAreSafe)
{
    using Block = std::array<float, 2>;
    Block a{1, 2}, b{3, 4};
    const auto process = [&](std::array<const float*, 2> inputs, std::array<float*, 2> outputs,
                             int frames = 2) {
        // Goes through the function pointer in AEffect, the way a host calls it.
        plug.getAeffect()->process(plug.getAeffect(), inputs.data(), outputs.data(), frames);
    };
    plug.setBypass(true);

    // Each output buffer is the other channel's input, so writing one channel before both are read
    // would lose the second.
    process({a.data(), b.data()}, {b.data(), a.data()});
    EXPECT_EQ(std::pair(a, b), std::pair(Block{3, 4}, Block{1, 2})) << "crossed";
    // A negative count, missing outputs and a call without any buffers must all leave the memory
    // alone.
    process({a.data(), a.data()}, {b.data(), b.data()}, -5);
    process({a.data(), b.data()}, {nullptr, nullptr});
    plug.processReplacing(nullptr, nullptr, 5000);
    EXPECT_EQ(b, (Block{1, 2})) << "untouched";
    // The right output has no input of its own and takes the left one.
    process({a.data(), nullptr}, {nullptr, b.data()});
    EXPECT_EQ(b, (Block{3, 4})) << "one input serves both outputs";
    process({nullptr, nullptr}, {a.data(), b.data()});
    EXPECT_EQ(std::pair(a, b), std::pair(Block{}, Block{})) << "no input is silence";
}

TEST_F(Processing, MetersFollowTheirBallistics)
{
    const struct {
        // The Left fields give the share of a distance that remains after the Seconds beside them.
        std::string_view type;
        double attackLeft, attackSeconds, releaseLeft, releaseSeconds;
    } cases[] = {{"Digital", 0, 1, 0.1, 0.3},
                 {"PPM", 0.2, 0.005, 0.1, 1.5},
                 {"VU", 0.1, 0.3, 0.9, 0.3},
                 {"BBC", 0.2, 0.01, 0.0631, 2.8}};
    Stereo input = noise(3001);
    // Left falls silent after 1000 frames and shows the release, while right plays on to the end.
    std::fill(input[0].begin() + 1000, input[0].end(), 0);
    plug.setBypass(true);
    plug.setSampleRate(8000);

    for (const auto& meter : cases) {
        choose("Meter Type", meter.type);
        // With no applySettings in between, it is resume that has to take up the new meter type.
        plug.resume();
        render(plug, input, {1, 64, 333});
        // For PPM 0.005 s is 40 frames, so the share taken in one frame is 1 - 0.2^(1/40), about
        // 0.039. The 0 of Digital makes it 1, and the level jumps straight to each peak.
        const double attack = 1 - std::pow(meter.attackLeft, 1 / (8000 * meter.attackSeconds));
        const double release = 1 - std::pow(meter.releaseLeft, 1 / (8000 * meter.releaseSeconds));
        for (const bool right : {false, true}) {
            double envelope = 0;
            for (const double sample : input[right]) {
                const double distance = std::abs(sample) - envelope;
                envelope += distance * (distance > 0 ? attack : release);
            }
            EXPECT_FLOAT_EQ(plug.getMeterLevel(right), static_cast<float>(envelope)) << meter.type;
        }
    }
}

// Rounding alone leaves a slowly falling level where it is once its fall in one block is too small to show.
TEST_F(Processing, MetersFallToNothingInSilence)
{
    plug.setBypass(true);
    plug.setSampleRate(8000);
    for (const std::string_view type : {"Digital", "PPM", "VU", "BBC"}) {
        choose("Meter Type", type);
        plug.resume();
        render(plug, {Signal(1000, 0.9), Signal(1000, 0.9)});
        // Decay alone cannot reach 0: in 90 s VU falls by 0.9 three hundred times, which still
        // leaves about 2e-14. Blocks of 16 keep the fall in one block small.
        render(plug, {Signal(90 * 8000), Signal(90 * 8000)}, {16});
        EXPECT_EQ(plug.getMeterLevel(false), 0) << type;
        EXPECT_EQ(plug.getMeterLevel(true), 0) << type;
    }
}

TEST_F(Processing, TheDisplaysReadTheEqualisedChannelBeforeOrAfter)
{
    const struct {
        std::string_view analyserSignal;
        bool metersPre, analyserPre;
    } cases[] = {
        {"Follow VU", false, false}, {"Follow VU", true, true}, {"Pre", false, true}, {"Post", true, false}};
    const Signal steady(100, 0.25);
    rig.set(kGain, static_cast<float>(20 * std::log10(kOutputGain)));
    rig.set(kStereoMode, static_cast<float>(StereoMode::kSide));
    EXPECT_EQ(plug.getProcessedChannelCount(), 1);

    for (const auto& each : cases) {
        choose("Analyser Signal", each.analyserSignal);
        plug.setMeterPrePost(each.metersPre);
        settle();
        // The side of 0.75 and 0.25 is 0.5 before the output gain and 0.25 after it. Only one
        // channel is processed, so the right display stays empty.
        render(plug, {mix(3, steady), steady});
        EXPECT_NEAR(plug.getMeterLevel(false), each.metersPre ? 0.5 : 0.25, 1e-5);
        EXPECT_EQ(plug.getMeterLevel(true), 0);
        EXPECT_TRUE(areClose(analysed(100), {mix(each.analyserPre ? 2 : 1, steady), Signal(100)}, 1e-5));
    }
}

// A step in the gain would click, and its automation would zip.
TEST_F(Processing, TheOutputGainGlidesToEachNewValue)
{
    constexpr double kLevel = 0.25;
    constexpr int kGlide = 1000;
    settle();
    const double gain = std::pow(10.0, 12.0 / 20);
    rig.set(kGain, 12);
    // Neither block size divides the glide, so it has to carry on across block borders and end
    // inside a block.
    const Stereo output = render(plug, {Signal(2 * kGlide, kLevel), Signal(2 * kGlide, kLevel)}, {64, 33});
    for (int frame = 0; frame < 2 * kGlide; ++frame) {
        // The glide is straight in the factor, not in decibels. Its first frame is already one
        // thousandth of the way and frame 999 arrives.
        const double wanted = kLevel * (frame < kGlide ? 1 + (gain - 1) * (frame + 1) / kGlide : gain);
        ASSERT_NEAR(output[0][frame], wanted, 1e-12) << frame;
        ASSERT_EQ(output[1][frame], output[0][frame]) << frame;
    }
}

TEST_F(Processing, TheMetersShowOneChannelWhereOneIsProcessed)
{
    const Signal steady(100, 0.25);
    const struct {
        StereoMode mode;
        bool mono;
        int shown;
    } cases[] = {{StereoMode::kStereo, false, 2},
                 {StereoMode::kStereo, true, 1},
                 {StereoMode::kSide, false, 1},
                 {StereoMode::kStereo, false, 2}};
    for (const auto& [mode, mono, shown] : cases) {
        rig.set(kStereoMode, static_cast<float>(mode));
        settle();
        render(plug, {steady, mono ? Signal{} : steady});
        EXPECT_EQ(plug.getProcessedChannelCount(), shown) << static_cast<int>(mode) << (mono ? " mono" : "");
    }
}

TEST_F(Processing, TheAnalyserHoldsTheNewestSamplesUntilResume)
{
    const Stereo input = noise(20000);
    plug.setBypass(true);
    render(plug, input);
    // The input is longer than the request, so the order must hold after old samples have been
    // replaced. The shorter request below must give the newest three, not the oldest.
    EXPECT_TRUE(areClose(analysed(8192), slice(input, 20000 - 8192, 20000), 0));
    EXPECT_TRUE(areClose(analysed(3), slice(input, 20000 - 3, 20000), 0));
    plug.resume();
    EXPECT_TRUE(areClose(analysed(8192), {Signal(8192), Signal(8192)}, 0));
}

TEST_F(Processing, TheClipFlagIsSetBeyondTheThresholdAndStays)
{
    const auto clips = [&](double left, double right) {
        plug.setClipped(false);
        // Rendered as float, since the nearest values beyond 1 are float steps. The sixth frame
        // falls into a second, quiet block, which must not clear a flag set in the first.
        render<float>(plug, {Signal{0, 0, 0, left, 0, 0}, Signal{right, 0, 0, 0, 0, 0}}, {5});
        return plug.isClipped();
    };
    plug.setBypass(true);
    // Full scale itself is no clip, only what lies beyond it.
    EXPECT_FALSE(clips(1, -1));
    EXPECT_TRUE(clips(std::nextafter(1.0f, 2.0f), 0));
    EXPECT_TRUE(clips(0, std::nextafter(-1.0f, -2.0f)));
    apply("Clip threshold", "-0.1dB");
    // -0.1 dB is a factor of about 0.9886, between the two levels tried here.
    EXPECT_TRUE(clips(0.99, 0));
    EXPECT_FALSE(clips(0.98, 0));
}

TEST_F(Processing, ListeningToABandSolosItsChannel)
{
    rig.set(kStereoMode, static_cast<float>(StereoMode::kLeft));
    rig.set(kAutoListenMode, 1);
    plug.beginEdit(kBand3Frequency);
    const Stereo heard = render(plug, noise(100));
    // The gesture brings the left channel to both outputs, although kSolo was not touched.
    EXPECT_EQ(heard[0], heard[1]);
    plug.endEdit(kBand3Frequency);
    // After the gesture the right channel passes through unchanged again. The comparison relies on
    // noise giving the same samples on each call.
    EXPECT_EQ(render(plug, noise(100))[1], noise(100)[1]);
}

} // namespace
} // namespace kelvanor::test
