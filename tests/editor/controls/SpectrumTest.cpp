// The graph's axes, options and analyser, apart from any view.
#include "editor/controls/SpectrumAnalyser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>
#include <random>

namespace kelvanor::test {
namespace {

// Feeds computed samples to the analyser and compares the levels it gives for each column with
// values worked out by hand. The packing of the options and the limits of the axes are tested
// first, since the spectrum rests on both. The fixture's analyser is built on the fixture's axes,
// so moving them changes which frequencies the next analysis shows. Levels run from 0 to 1, where
// 1 is 0 dB and 0 is the bottom of the chosen depth. Decay is off unless a test turns it on, so
// one analysis leaves nothing behind for the next.
constexpr int kWidth = 649;
constexpr int kHeight = 295;
constexpr float kSampleRates[] = {8000, 44100, 96000, 384000};

GraphOptions optionsWith(std::map<std::string_view, int> chosen)
{
    // Looking up a name that wasn't chosen adds it with 0, so options left out get their first
    // choice.
    return GraphOptions::fromSettings([&](std::string_view name) { return chosen[name]; });
}

TEST(GraphOptions, PacksEachOptionIntoItsOwnField)
{
    // The three choices set bits 7, 19 and 20 and no others.
    EXPECT_EQ(
        optionsWith({{"Graph Background", 2}, {"Graph Scrollbar", 1}, {"Analyser Opacity", 1}}).getWord(),
        0x180080U);
    // A negative choice is cut to its field's width: -1 fills bits 1 and 2 and must not spill into
    // the neighbours.
    EXPECT_EQ(optionsWith({{"Graph Display", -1}}).getWord(), 0b110U);
    // With all fields full, bits 0 to 22 are set, so the fields leave no gaps and end there.
    EXPECT_EQ(GraphOptions::fromSettings([](std::string_view) { return -1; }).getWord(), (1U << 23) - 1);
}

TEST(GraphAxes, RangeIsThreeOrAMultipleOfSix)
{
    // A gain just over a step still fits: 3.05 stays at 3, but 3.1 needs 6. The sign doesn't
    // matter, so -20 gives 24.
    const std::pair<float, float> cases[] = {{0, 3}, {3.05f, 3}, {3.1f, 6}, {18, 18}, {18.2f, 24}, {-20, 24}};
    for (const auto& [decibels, range] : cases)
        EXPECT_EQ(graphRangeDb(decibels), range) << decibels;
}

TEST(GraphAxes, AlwaysShowsAnOctaveBetweenTwentyHertzAndNyquist)
{
    GraphAxes axes(kWidth, kHeight);
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(1);
    for (int step = 0; step < 5000; ++step) {
        // Runs from 1 Hz to almost 10 MHz, well past both limits, so the moves are often clamped.
        const double hz = std::pow(10.0, static_cast<double>(random() % 700) / 100);
        const double span = axes.fmax() / axes.fmin();
        switch (random() % 4) {
        case 0:
            axes.moveLowEnd(hz);
            break;
        case 1:
            axes.moveHighEnd(hz);
            break;
        case 2:
            axes.centreOn(hz);
            // Centring may shift the range but must keep the ratio of its ends, even when it meets
            // a limit.
            ASSERT_NEAR(axes.fmax() / axes.fmin() / span, 1, 1e-9);
            break;
        default:
            axes.followSampleRate(kSampleRates[random() % 4]);
        }
        ASSERT_GE(axes.fmin(), 20);
        ASSERT_LE(axes.fmax(), axes.nyquist());
        ASSERT_GE(axes.fmax() / axes.fmin(), 2 - 1e-9);
    }
}

class Spectrum : public testing::Test {
protected:
    /// The mean of the Kaiser window, times the half of a sine that lies at the positive frequency.
    const double fullScaleDb = 20 * std::log10(0.3578 / 2);

    // 4096 bins reach up to Nyquist, so at 44100 Hz one bin is 22050 / 4096, or about 5.4 Hz.
    double hzOfBin(double bin) const { return bin * axes.nyquist() / 4096; }
    // A sine exactly on a bin shows its full level, while one between two bins would read low. At
    // 44100 Hz, 1000 Hz moves to bin 186, about 1001.3 Hz.
    double nearestBinHz(double hz) const { return hzOfBin(std::round(hz / hzOfBin(1))); }

    void fill(int channel, double hz, double decibels)
    {
        // The phase step is 2 pi times hz over the sample rate, and Nyquist is half that rate, so
        // the 2 cancels.
        const double step = std::numbers::pi * hz / axes.nyquist();
        for (int i = 0; double& sample : analyser.samples(channel))
            sample = std::pow(10.0, decibels / 20) * std::cos(step * i++);
    }

    /// A sine on the first channel, and silence on the second.
    std::vector<double> analyse(double hz, double decibels, GraphOptions options = {})
    {
        fill(0, hz, decibels);
        std::ranges::fill(analyser.samples(1), 0);
        analyser.computeSpectrum(options);
        // Returns a copy, since the next analysis replaces the analyser's own levels and tests
        // compare several.
        return {analyser.levels(0).begin(), analyser.levels(0).end()};
    }

    static double peakDb(std::span<const double> levels, double depth = 96)
    {
        // Undoes the scaling: a level of 0.75 at a depth of 96 is (0.75 - 1) * 96 = -24 dB.
        return (std::ranges::max(levels) - 1) * depth;
    }

    static double peakColumn(std::span<const double> levels)
    {
        return static_cast<double>(std::ranges::max_element(levels) - levels.begin());
    }

    void SetUp() override { analyser.setDecay(0); }

    GraphAxes axes{kWidth, kHeight};
    // Must come after the axes, which its constructor needs.
    SpectrumAnalyser analyser{axes};
};

TEST_F(Spectrum, ShowsEachChannelsSineAtItsFrequencyAndLevel)
{
    for (const float rate : kSampleRates) {
        SCOPED_TRACE(rate);
        axes.followSampleRate(rate);
        // Given as bins, not in hertz, so both sines sit exactly on a bin at every rate.
        const double hz[] = {hzOfBin(150), hzOfBin(3001)};
        const double decibels[] = {0, -30};
        for (int channel : {0, 1})
            fill(channel, hz[channel], decibels[channel]);
        analyser.computeSpectrum({});

        for (int channel : {0, 1}) {
            const auto levels = analyser.levels(channel);
            // A column shows the bins from the one at or below its left edge, so it may be the next one.
            EXPECT_NEAR(peakColumn(levels), axes.xOf(hz[channel]), 2);
            EXPECT_NEAR(peakDb(levels), fullScaleDb + decibels[channel], 0.2);
            // The column of the other channel's sine must be empty, which shows that the channels
            // don't mix.
            EXPECT_EQ(levels[static_cast<int>(axes.xOf(hz[1 - channel]))], 0);
        }
    }
}

TEST_F(Spectrum, DepthScalesTheLevelsAndTiltTurnsThemAboutOneKilohertz)
{
    const double depths[] = {96, 80, 64, 48};
    const double tilts[] = {0, 3, 4.5, 6};
    for (int option = 0; option < 4; ++option) {
        // Tests about 500, 1000 and 8000 Hz. A tilt of 6 dB per octave then gives -6, 0 and +18
        // dB.
        for (const double octaves : {-1, 0, 3}) {
            const double hz = nearestBinHz(1000 * std::exp2(octaves));
            const auto levels =
                analyse(hz, -12, optionsWith({{"Analyser Depth", option}, {"Analyser Tilt", option}}));
            EXPECT_NEAR(peakDb(levels, depths[option]),
                        fullScaleDb - 12 + tilts[option] * std::log2(hz / 1000), 0.2)
                << option << ' ' << hz;
        }
    }
}

TEST_F(Spectrum, JoinsTheBinsWithLinesWhenZoomedIn)
{
    axes.moveHighEnd(200);
    axes.moveLowEnd(100);
    const auto levels = analyse(hzOfBin(26), 0);
    const auto levelAt = [&](double bin) { return levels[std::lround(axes.xOf(hzOfBin(bin)))]; };
    // The two bins must differ clearly, or the test of the point halfway between them would pass
    // on a flat line too.
    EXPECT_GT(levelAt(28) - levelAt(29), 0.1);
    EXPECT_NEAR(levelAt(28.5), (levelAt(28) + levelAt(29)) / 2, 0.005);
}

TEST_F(Spectrum, HeldLevelsDecayAndSmoothingSpreadsThem)
{
    const auto sharp = analyse(10000, 0);
    analyser.setDecay(0.9);
    // At -400 dB the input is as good as silent, so what remains is the held level, times 0.9 once
    // more after each analysis.
    for (const double left : {0.9, 0.81, 0.729})
        EXPECT_NEAR(std::ranges::max(analyse(10000, -400)), left * std::ranges::max(sharp), 1e-12);

    // What was held belongs to other frequencies after a zoom.
    axes.moveLowEnd(1000);
    EXPECT_EQ(std::ranges::max(analyse(10000, -400)), 0);
    // Returns to the full range, so that the columns match those of the sharp spectrum again.
    axes.moveLowEnd(20);

    analyser.setDecay(0);
    const double area = std::accumulate(sharp.begin(), sharp.end(), 0.0);
    const auto width = [](const auto& levels) {
        return std::ranges::count_if(levels, [](double l) { return l > 0; });
    };
    for (int option = 1; option < 4; ++option) {
        const auto smooth = analyse(10000, 0, optionsWith({{"Analyser Smoothing", option}}));
        // Option n reaches 2^n - 1 columns to each side, so the three options widen the peak by 2,
        // 6 and 14 columns.
        EXPECT_EQ(width(smooth), width(sharp) + 2 * ((1 << option) - 1));
        // Smoothing only spreads the levels, so their sum must stay the same.
        EXPECT_NEAR(std::accumulate(smooth.begin(), smooth.end(), 0.0), area, 1e-9);
    }
}

TEST_F(Spectrum, StaysInRangeAtTheFirstAndLastBins)
{
    // The second value picks the steepest tilt, whose logarithm has no finite value at bin 0.
    for (const int tilt : {0, 3}) {
        const GraphOptions options = optionsWith({{"Analyser Tilt", tilt}});
        // At this rate the first columns lie between bins 0 and 1.
        axes.followSampleRate(384000);
        // At 0 Hz the cosine is a constant 1, so all of it falls in the lowest bins.
        const auto direct = analyse(0, 0, options);
        EXPECT_GT(direct.front(), 0.5);
        EXPECT_LT(direct.front(), 1);

        // With this many columns, the last few lie beyond the last bin.
        GraphAxes fine(100000, kHeight);
        SpectrumAnalyser wide(fine);
        // Samples that change sign each time are a sine at Nyquist, which puts the peak in the
        // last bin.
        std::ranges::generate(wide.samples(0), [sign = 1e-3]() mutable { return sign = -sign; });
        wide.computeSpectrum(options);
        EXPECT_GT(wide.levels(0).back(), 0);
        // The columns past the last bin repeat its level, so the final two must be equal.
        EXPECT_EQ(wide.levels(0).back(), wide.levels(0)[fine.width() - 2]);
    }
}

TEST_F(Spectrum, SamplesThatAreNotFiniteLeaveNoTrace)
{
    using Limits = std::numeric_limits<double>;
    // With so slow a decay, a NaN or infinity that got into the held levels would still show in
    // the later rounds.
    analyser.setDecay(0.999);
    for (const double bad : {Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity()}) {
        fill(0, hzOfBin(400), 0);
        analyser.samples(0)[100] = bad;
        std::ranges::fill(analyser.samples(1), bad);
        analyser.computeSpectrum({});
        // One bad sample among good ones must hardly change the sine's level.
        EXPECT_NEAR(peakDb(analyser.levels(0)), fullScaleDb, 0.2);
        // A channel with nothing but bad samples must show as silence in every column.
        EXPECT_EQ(std::ranges::count(analyser.levels(1), 0), kWidth);
    }
}

} // namespace
} // namespace kelvanor::test
