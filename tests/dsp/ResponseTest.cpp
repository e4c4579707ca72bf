// An impulse goes through the bank, or a band alone is asked, and its response is compared with the analogue
// formula.

#include "dsp/BandMiss.h"
#include "dsp/KelvanorEQ.h"
#include "dsp/Measuring.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <numbers>
#include <random>

namespace kelvanor::test {
namespace {

/// The largest error by the designer's measure from `lowest` to `highest`, at every bin up to 32 and fewer
/// above.
double worstError(const std::vector<Complex>& bins, double rate, const BandSettings& settings, double lowest,
                  double highest = 20000.0, std::size_t sparseness = 32)
{
    return spectrumError(bins, rate, settings, lowest, highest, sparseness);
}

double worstRecursiveError(EQProcessMode mode, float rate, const BandSettings& settings)
{
    // Long enough for the band to ring out.
    const float cycles = 4.0f + 4.0f * settings.q;
    const auto wanted = static_cast<std::size_t>(cycles * rate / settings.frequency);
    const std::size_t length = std::clamp<std::size_t>(std::bit_ceil(wanted), 1024, 1 << 18);
    return worstError(ReadyBank(mode, {settings}, rate).spectrum(length), rate, settings, 20.0);
}

class RecursiveResponse : public testing::TestWithParam<float> {
protected:
    static void expectNearFormula(const BandSettings& settings)
    {
        EXPECT_LT(worstRecursiveError(kModeDigital, GetParam(), settings), 1.0) << settings;
        EXPECT_LT(worstRecursiveError(kModeDigitalPlus, GetParam(), settings), 0.1) << settings;
    }
};

TEST_P(RecursiveResponse, FollowsTheFormula)
{
    // The third lies on a bin of the correction kernel, where a notch leaves it nothing to measure.
    for (const float hz : {20.0f, 200.0f, GetParam() / 64.0f, 6000.0f, 16000.0f}) {
        for (const BandSettings& settings : bandsAt(hz))
            expectNearFormula(settings);
    }
    for (const BandSettings& settings :
         {band(kEQHighPass, 5.0f, 0.0f, 1.2f, 8), band(kEQHighPass, 5.0f, 0.0f, 0.5f, 3),
          band(kEQHighPass, 10.0f), band(kEQBandPass, 7500.0f, 12.0f, 0.5f)})
        expectNearFormula(settings);
}

TEST_P(RecursiveResponse, FollowsTheFormulaWhereAFirstFitGoesAstray)
{
    // Which of these stall depends on the rounding, so there are many.
    for (float hz = 14000.0f; hz <= 16000.0f; hz += 125.0f) {
        for (const BandSettings& settings :
             {band(kEQLowPass, hz, 0.0f, 0.75f, 8), band(kEQLowPass, hz, 0.0f, 1.2f, 7),
              band(kEQBandPass, hz, 12.0f, 0.3f), band(kEQNotch, hz - 28.28f, 0.0f, 5.0f)})
            expectNearFormula(settings);
    }
}

INSTANTIATE_TEST_SUITE_P(AtRate, RecursiveResponse, testing::Values(44100.0f, 48000.0f, 96000.0f, 192000.0f));

BandSettings shelf(int type, float hz, float gain, float q, float shift)
{
    BandSettings settings = band(type, hz, gain, q);
    settings.shift = shift;
    return settings;
}

struct DigitalErrors {
    double worst;   ///< From 20 Hz to 20 kHz, in dB either way.
    double loudest; ///< Above 20 kHz: by how many dB the band peaks above the formula's peak and plateaus.
};

/// dB. What no one hears is left free, but not to ring or clip.
constexpr double kLoudestAbove20k = 12.5;

/// Measured on the band's own response, which is quicker than a spectrum and as dense as need be.
DigitalErrors digitalErrors(const BandSettings& settings, float rate)
{
    KelvanorEQ filter;
    filter.setSampleRate(rate);
    filter.setSettings(settings);
    filter.update(true);
    double worst = 0.0;
    double played = -INFINITY;
    double wanted = std::max(0.0f, settings.gain);
    for (double hz = 20.0; hz < rate / 2.0; hz *= kFineStep) {
        const double error = 20.0 * std::log10(filter.magnitudeAt(static_cast<float>(hz))) -
                             decibels(analogueFormula(settings, hz));
        if (std::isnan(error))
            return {INFINITY, INFINITY};
        if (hz <= 20000.0) {
            worst = std::max(worst, std::abs(error));
        } else {
            played = std::max(played, 20.0 * std::log10(filter.magnitudeAt(static_cast<float>(hz))));
            wanted = std::max(wanted, decibels(analogueFormula(settings, hz)));
        }
    }
    return {worst, std::max(played - wanted, 0.0)};
}

struct HardCase {
    BandSettings settings;
    float rate;
    double digital, digitalPlus; ///< The largest errors allowed, in dB.
};

/// Resonant shelves and pass filters near the top, where a closed-form start is far off, at every bin. No one
/// section comes within a dB of the high shelf at 16,753.6 Hz, the worst found with a Q up to 8, nor of the
/// shelves at 5,850, 6,910 and 18,213 Hz, nor within 2 dB of those of a Q near 50 at 7,161 and 7,289 Hz (the
/// latter once 2.5 dB off); two sections fitted together follow each within half a dB. The one at 7,365 Hz
/// was once left 0.7 dB off, a miss too narrow for Digital+, where a section comes within 0.01 dB. The best
/// section for the one at 13,561.7 Hz misses it narrowly. The resonance of the one at 992 Hz, 20 Hz wide,
/// once lay between the points at which designs are judged, and was left 1 dB off. The one at 14,811 Hz dips
/// to -63 dB, below which designs once counted all levels alike, and was left 2.9 dB off there. The high-pass
/// at 12 kHz misses by less than Digital may as alike sections, whose broad misses Digital+ corrects closely.
/// A pass filter counts down to 20 dB below its pass band, where the slope of a steep resonant high-pass near
/// the top falls fast and its sections miss it most. Digital+ keeps Digital's section for a shelf that it
/// follows within 0.25 dB, as it does those at 7,161 Hz
/// at 48 kHz and at 6,910 Hz: rather than the one that maps its poles and zeros, which moves less smoothly.
TEST(RecursiveResponse, FollowsTheFormulaInHardCases)
{
    BandSettings interacting = band(kEQBell, 12000.0f, -12.0f, 2.0f);
    interacting.musicality = 6.0f;
    const std::array cases{
        HardCase{shelf(kEQLowShelf, 7161.0f, -18.0f, 6.0f, 0.0f), 44100.0f, 0.6, 0.15},
        HardCase{shelf(kEQHighShelf, 15964.0f, -18.0f, 4.0f, -100.0f), 44100.0f, 1.0, 0.05},
        HardCase{shelf(kEQLowShelf, 7161.0f, -18.0f, 4.0f, -100.0f), 48000.0f, 1.0, 0.1},
        HardCase{shelf(kEQHighShelf, 12000.0f, 18.0f, 8.0f, 100.0f), 44100.0f, 0.6, 0.15},
        HardCase{shelf(kEQLowShelf, 5850.0f, 18.0f, 8.0f, -92.0f), 44100.0f, 0.6, 0.15},
        HardCase{shelf(kEQHighShelf, 18213.0f, -17.4f, 7.75f, 7.0f), 44100.0f, 0.6, 0.15},
        HardCase{shelf(kEQHighShelf, 16753.6f, -18.0f, 8.0f, 50.0f), 44100.0f, 0.6, 0.1},
        HardCase{shelf(kEQLowShelf, 6910.21f, -18.0f, 8.0f, -50.0f), 44100.0f, 0.7, 0.2},
        HardCase{shelf(kEQHighShelf, 7365.23f, 18.0f, 8.0f, -100.0f), 48000.0f, 0.1, 0.1},
        HardCase{shelf(kEQHighShelf, 13561.7f, -18.0f, 8.0f, -50.0f), 44100.0f, 0.7, 0.05},
        HardCase{shelf(kEQLowShelf, 7161.0f, -18.0f, 50.0f, 0.0f), 44100.0f, 0.6, 0.1},
        HardCase{shelf(kEQLowShelf, 7289.1f, 16.96f, 47.8f, -57.2f), 44100.0f, 0.6, 0.1},
        HardCase{shelf(kEQLowShelf, 992.389f, -18.0f, 50.0f, 100.0f), 96000.0f, 0.1, 0.1},
        HardCase{shelf(kEQHighShelf, 14811.4f, -18.0f, 50.0f, 100.0f), 44100.0f, 0.8, 0.8},
        HardCase{band(kEQHighPass, 15964.0f, 0.0f, 20.0f), 44100.0f, 1.2, 0.1},
        HardCase{band(kEQLowPass, 12000.0f, 0.0f, 8.0f, 5), 48000.0f, 2.0, 0.05},
        HardCase{band(kEQHighPass, 12000.0f, 0.0f, 20.0f, 8), 44100.0f, 2.1, 0.2},
        HardCase{band(kEQHighPass, 17000.0f, 0.0f, 20.0f, 7), 44100.0f, 1.45, 0.3},
        HardCase{band(kEQHighPass, 17000.0f, 0.0f, 20.0f, 8), 44100.0f, 2.7, 0.6},
        HardCase{interacting, 44100.0f, 1.0, 0.05},
    };
    for (const HardCase& c : cases) {
        for (const EQProcessMode mode : {kModeDigital, kModeDigitalPlus}) {
            const std::vector<Complex> bins = ReadyBank(mode, {c.settings}, c.rate).spectrum(16384);
            EXPECT_LT(worstError(bins, c.rate, c.settings, 20.0, 20000.0, SIZE_MAX),
                      mode == kModeDigital ? c.digital : c.digitalPlus)
                << c.settings << " at " << c.rate << " in mode " << mode;
        }
        EXPECT_LT(digitalErrors(c.settings, c.rate).loudest, kLoudestAbove20k)
            << c.settings << " at " << c.rate;
    }
}

/// Bands that the controls reach beyond the default Scale, with a shelf's shift, the gain/Q interaction and
/// AutoListen: bells cut by 36 dB, whose tip is narrow whatever their Q; a quiet resonant low-pass,
/// AutoListen's of a cut low shelf, whose pass band lies 30 dB below its peak; pass filters near the top,
/// which Digital+ corrects to their unrelaxed resonance; and deep resonant shelves at a low rate, which may
/// run two sections, or with their corner at Nyquist, where they resonate far above what is heard. Digital+
/// is nowhere further from the formula than Digital by more than 1 dB.
TEST(RecursiveResponse, FollowsBandsBeyondTheDefaultScale)
{
    BandSettings interacting = band(kEQBell, 15484.95f, -36.0f, 3.303f);
    interacting.musicality = 2.9f;
    // The formula's peak of +64 dB lies beyond the 40 dB that the correction may add: only Digital+ against
    // Digital counts.
    constexpr double kUnreachable = INFINITY;
    const std::array cases{
        HardCase{band(kEQBell, 16224.55f, -35.7f, 7.972f), 44100.0f, 1.5, 1.0},
        HardCase{interacting, 48000.0f, 1.5, 1.0},
        HardCase{band(kEQBell, 1000.0f, -36.0f, 1.0f), 48000.0f, 0.5, 0.5},
        HardCase{band(kEQBell, 12000.0f, 36.0f, 20.0f), 96000.0f, 1.5, 1.0},
        HardCase{band(kEQLowPass, 3278.14f, -29.75f, 40.6f), 8000.0f, 1.0, 1.0},
        HardCase{band(kEQHighPass, 19541.0f, 0.0f, 0.1f), 48000.0f, 1.0, 1.0},
        HardCase{band(kEQLowPass, 22050.0f, 0.0f, 0.1f, 4), 44100.0f, 1.0, 1.0},
        HardCase{band(kEQLowPass, 19664.9f, 0.0f, 6.32f, 8), 192000.0f, 1.0, kUnreachable},
        HardCase{shelf(kEQLowShelf, 3096.0f, 27.08f, 7.704f, -76.0f), 32000.0f, 1.5, 1.0},
        HardCase{shelf(kEQLowShelf, 2172.3f, -34.36f, 42.6f, -59.7f), 32000.0f, 3.0, 2.0},
        HardCase{shelf(kEQHighShelf, 14078.5f, -31.18f, 33.7f, 30.9f), 32000.0f, 3.0, 2.0},
        HardCase{shelf(kEQHighShelf, 22050.0f, 36.0f, 50.0f, 0.0f), 44100.0f, 3.0, 2.0},
        HardCase{shelf(kEQHighShelf, 8000.0f, 36.0f, 50.0f, 0.0f), 16000.0f, 3.0, 2.0},
        HardCase{shelf(kEQHighShelf, 8000.0f, 36.0f, 50.0f, 41.7f), 16000.0f, 3.0, 2.0},
    };
    for (const HardCase& c : cases) {
        const double highest = JudgedRange::highest(c.rate);
        EXPECT_LT(digitalError(c.settings, c.rate, highest), c.digital) << c.settings << " at " << c.rate;
        const std::vector<Complex> bins =
            ReadyBank(kModeDigitalPlus, {c.settings}, c.rate).spectrum(ringingLength(c.settings, c.rate));
        EXPECT_LT(spectrumError(bins, c.rate, c.settings, 20.0, highest), c.digitalPlus)
            << c.settings << " at " << c.rate << " in Digital+";
        EXPECT_LT(digitalPlusBeyondDigital(c.settings, c.rate, highest), 1.0)
            << c.settings << " at " << c.rate;
    }
}

TEST(RecursiveResponse, FollowsTheFormulaOfAnyShelfInDigital)
{
    std::mt19937 random(3);
    const auto share = [&] { return std::ldexp(static_cast<float>(random()), -32); };
    for (int i = 0; i < 150; ++i) {
        const float rate = std::array{44100.0f, 48000.0f, 96000.0f, 192000.0f}[i % 4];
        const float q = 0.1f * std::pow(500.0f, share());
        const BandSettings settings =
            shelf(i % 8 < 4 ? kEQLowShelf : kEQHighShelf, 20.0f * std::pow(1000.0f, std::sqrt(share())),
                  i % 3 == 0 ? 18.0f : 36.0f * share() - 18.0f, q, 200.0f * share() - 100.0f);
        const DigitalErrors errors = digitalErrors(settings, rate);
        EXPECT_LT(errors.worst, q <= 8.0f ? 1.0 : 2.5) << settings << " at " << rate;
        EXPECT_LT(errors.loudest, kLoudestAbove20k) << settings << " at " << rate;
    }
}

/// Where a shelf is hardest to follow: resonant, deep, and with its corner high at 44.1 and 48 kHz.
TEST(RecursiveResponse, FollowsTheFormulaOfResonantShelvesNearTheTop)
{
    std::mt19937 random(11);
    const auto share = [&] { return std::ldexp(static_cast<float>(random()), -32); };
    for (int i = 0; i < 200; ++i) {
        const float rate = i % 2 == 0 ? 44100.0f : 48000.0f;
        const float q = 3.0f * std::pow(50.0f / 3.0f, share());
        const BandSettings settings =
            shelf(i % 4 < 2 ? kEQLowShelf : kEQHighShelf, 4000.0f * std::pow(5.5f, share()),
                  (i % 3 == 0 ? 1.0f : -1.0f) * (12.0f + 6.0f * share()), q, 200.0f * share() - 100.0f);
        const DigitalErrors errors = digitalErrors(settings, rate);
        EXPECT_LT(errors.worst, q <= 8.0f ? 1.0 : 2.5) << settings << " at " << rate;
        EXPECT_LT(errors.loudest, kLoudestAbove20k) << settings << " at " << rate;
    }
}

/// Pass filters of every slope, half of them resonant near the top, where alike sections add up their misses
/// and a pair may do better; and at 22.05 and 32 kHz, with their corners above Nyquist.
TEST(RecursiveResponse, FollowsTheFormulaOfAnyPassFilterInDigital)
{
    std::mt19937 random(7);
    const auto share = [&] { return std::ldexp(static_cast<float>(random()), -32); };
    const auto order = [&] { return 1 + static_cast<int>(random() % kMaxOrder); };
    for (int i = 0; i < 160; ++i) {
        const float rate = std::array{44100.0f, 48000.0f, 96000.0f, 192000.0f}[i % 4];
        const bool hard = i % 2 == 1;
        const BandSettings settings =
            band(i % 4 < 2 ? kEQHighPass : kEQLowPass,
                 hard ? 8000.0f * std::pow(17000.0f / 8000.0f, share()) : 20.0f * std::pow(850.0f, share()),
                 0.0f, hard ? 5.0f * std::pow(4.0f, share()) : 0.1f * std::pow(200.0f, share()), order());
        EXPECT_LT(digitalError(settings, rate), 2.0) << settings << " at " << rate;
    }
    for (int i = 0; i < 80; ++i) {
        const float rate = i % 2 == 0 ? 22050.0f : 32000.0f;
        const BandSettings settings =
            band(i % 4 < 2 ? kEQHighPass : kEQLowPass, 0.5f * rate * std::pow(44100.0f / rate, share()), 0.0f,
                 0.5f * std::pow(40.0f, share()), order());
        EXPECT_LT(digitalError(settings, rate, 0.45 * rate), 1.0) << settings << " at " << rate;
    }
}

/// By how many dB a band's response peaks above 20 kHz over the formula's peak and plateaus there, if at all.
double loudestAbove20k(const std::vector<Complex>& bins, double rate, const BandSettings& settings)
{
    const double spacing = rate / static_cast<double>(bins.size());
    double played = -INFINITY;
    double wanted = std::max(0.0f, settings.gain);
    for (auto k = static_cast<std::size_t>(std::ceil(20000.0 / spacing)); k <= bins.size() / 2; ++k) {
        played = std::max(played, decibels(bins[k]));
        wanted = std::max(wanted, decibels(analogueFormula(settings, k * spacing)));
    }
    return std::max(played - wanted, 0.0);
}

/// Digital+ may run other sections than Digital, whose broad misses its correction makes up for where the
/// narrow ones of Digital's would stay.
TEST(RecursiveResponse, FollowsTheFormulaOfResonantShelvesNearTheTopInDigitalPlus)
{
    std::mt19937 random(5);
    const auto share = [&] { return std::ldexp(static_cast<float>(random()), -32); };
    for (int i = 0; i < 40; ++i) {
        const float rate = i % 2 == 0 ? 44100.0f : 48000.0f;
        const float q = 0.5f * std::pow(100.0f, share());
        const BandSettings settings =
            shelf(i % 4 < 2 ? kEQLowShelf : kEQHighShelf, 4000.0f * std::pow(5.5f, share()),
                  (i % 3 == 0 ? 1.0f : -1.0f) * (12.0f + 6.0f * share()), q, 200.0f * share() - 100.0f);
        const std::vector<Complex> bins = ReadyBank(kModeDigitalPlus, {settings}, rate).spectrum(16384);
        EXPECT_LT(worstError(bins, rate, settings, 20.0, 20000.0, SIZE_MAX), q <= 8.0f ? 0.3 : 1.0)
            << settings << " at " << rate;
        EXPECT_LT(loudestAbove20k(bins, rate, settings), kLoudestAbove20k) << settings << " at " << rate;
    }
}

TEST(RecursiveResponseBelow44k, ABandAboveNyquistFollowsItsOwnFormula)
{
    for (const float rate : {22050.0f, 32000.0f}) {
        for (const BandSettings& settings :
             {band(kEQLowPass, 22050.0f, 0.0f, 0.707f, 3), band(kEQBell, 20000.0f, 12.0f),
              band(kEQHighShelf, 15000.0f, 12.0f), band(kEQHighShelf, 16000.0f, -12.0f, 3.0f),
              band(kEQLowShelf, 0.6f * rate, 18.0f, 0.4f), band(kEQHighPass, 0.55f * rate, 0.0f, 0.707f, 4),
              band(kEQLowPass, 0.52f * rate, 0.0f, 3.0f, 8),
              band(kEQLowPass, 12243.0547f, 0.0f, 3.1489346f, 8),
              band(kEQLowPass, 12515.9873f, 0.0f, 2.51243424f, 6),
              band(kEQHighPass, 0.52f * rate, 0.0f, 2.0f, 7), band(kEQLowPass, 18237.0f, 0.0f, 2.0f, 8),
              band(kEQLowPass, 19285.3f, 0.0f, 2.5f, 8), band(kEQLowPass, 18630.4f, 0.0f, 4.0f, 8),
              band(kEQHighPass, 16351.28f, 0.0f, 13.308f, 4)}) {
            const std::vector<Complex> bins = ReadyBank(kModeDigital, {settings}, rate).spectrum(4096);
            EXPECT_LT(worstError(bins, rate, easedInDigital(settings), 20.0, 0.45 * rate), 1.0)
                << settings << " at " << rate;
        }
    }
}

/// All that is not the sine at `w` itself, the higher the more, while `change` changes the bank before each
/// of `steps` runs of 1500 frames.
double clickOf(ReadyBank& bank, int steps, const std::function<void(int)>& change, double w)
{
    constexpr int kFrames = 1500;
    Signal heard;
    for (int step = 0; step < steps; ++step) {
        change(step);
        Signal sine(kFrames);
        for (int i = 0; i < kFrames; ++i)
            sine[i] = std::sin(w * static_cast<double>(std::ssize(heard) + i));
        const Signal out = bank.mono(sine);
        heard.insert(heard.end(), out.begin(), out.end());
    }
    double rest = 0.0;
    for (std::size_t i = kFrames; i < heard.size(); ++i)
        rest = std::max(rest, std::abs(heard[i] - 2.0 * std::cos(w) * heard[i - 1] + heard[i - 2]));
    return rest;
}

/// The same while the band's corner leaps from one to the next of `corners`.
double clickOf(EQProcessMode mode, const BandSettings& settings, float rate,
               std::initializer_list<float> corners, double w)
{
    ReadyBank bank(mode, {settings}, rate);
    const std::vector<float> steps(corners);
    return clickOf(
        bank, static_cast<int>(steps.size()),
        [&](int step) {
            bank.setFrequency(steps[step], 0, EQBank::kAllChannels);
            bank.setMode(mode);
        },
        w);
}

/// Digital+ may run other sections than Digital, whose broad misses its correction makes up for. While they
/// glide and it fades, their product strays, but hardly more than Digital's sections do: with a section that
/// misses by some 39 dB, a bypass once made a shelf 30 dB louder. So does a change of rate, after which the
/// bands glide on from their old designs, and the correction with them. Between the two modes the correction
/// fades in and out with the bands.
TEST(RecursiveResponse, MovesAShelfInDigitalPlusAsSmoothlyAsInDigital)
{
    for (const BandSettings& settings :
         {shelf(kEQLowShelf, 14887.7f, -18.0f, 8.0f, 0.0f), shelf(kEQLowShelf, 7161.0f, -18.0f, 50.0f, 0.0f),
          shelf(kEQHighShelf, 13561.7f, -18.0f, 8.0f, -50.0f), shelf(kEQLowShelf, 7216.0f, 18.0f, 8.0f, 0.0f),
          shelf(kEQHighShelf, 19800.0f, 18.0f, 8.0f, 100.0f)}) {
        BandSettings moved = settings;
        moved.frequency *= std::pow(2.0f, 1.0f / 24.0f);
        BandSettings cut = settings;
        cut.gain = -6.0f;
        const std::array<std::function<void(ReadyBank&)>, 4> changes{
            [](ReadyBank& bank) { bank.setBypass(1, 0, EQBank::kAllChannels); },
            [&](ReadyBank& bank) { bank.setSettings(moved, 0, EQBank::kAllChannels); },
            [&](ReadyBank& bank) { bank.setSettings(cut, 0, EQBank::kAllChannels); },
            [](ReadyBank& bank) { bank.setSampleRate(48000.0f); }};
        for (const double w : {0.3, 1.0, 1.9, 2.4, 2.6, 2.8}) {
            for (std::size_t change = 0; change < changes.size(); ++change) {
                const auto swell = [&](EQProcessMode mode) {
                    ReadyBank bank(mode, {settings}, 44100.0f);
                    return swellOf(
                        bank,
                        [&] {
                            changes[change](bank);
                            bank.setMode(mode);
                        },
                        w);
                };
                // dB. A move to or from a mapped section strays up to some 3.5 dB more, where Digital's own
                // sections stray by 8 to 24 dB.
                constexpr double kLeeway = 4.0;
                EXPECT_LT(swell(kModeDigitalPlus), swell(kModeDigital) + kLeeway)
                    << settings << ", w " << w << ", change " << change;
            }
            for (const EQProcessMode mode : {kModeDigital, kModeDigitalPlus}) {
                ReadyBank bank(mode, {settings}, 44100.0f);
                const EQProcessMode other = mode == kModeDigital ? kModeDigitalPlus : kModeDigital;
                EXPECT_LT(swellOf(
                              bank, [&] { bank.setMode(other); }, w),
                          1.5)
                    << settings << ", w " << w << ", from mode " << mode;
            }
        }
    }
}

/// A shelf of two unlike sections fades out as one: were the one that carries the resonance flat by half the
/// ramp and the other only at its end, the band would swell by up to 1.5 dB between.
TEST(RecursiveResponse, BypassesAShelfOfTwoSectionsWithoutASwell)
{
    for (const BandSettings& settings : {shelf(kEQHighShelf, 16753.6f, -18.0f, 8.0f, 50.0f),
                                         shelf(kEQLowShelf, 5850.0f, 18.0f, 8.0f, -92.0f)}) {
        for (int k = 0; k < 24; ++k) {
            const double w = 0.05 + 3.0 * k / 23.0;
            ReadyBank bank(kModeDigital, {settings}, 44100.0f);
            const auto bypass = [&] {
                bank.setBypass(1, 0, EQBank::kAllChannels);
                bank.setMode(kModeDigital);
            };
            EXPECT_LT(swellOf(bank, bypass, w), 0.8) << settings << ", w " << w;
        }
    }
}

/// A deep, narrow bell near the top is too narrow for the correction, and once left a resonant shelf, whose
/// section Digital+ corrects broadly, uncorrected with it: 7.3 dB off at 20 kHz.
TEST(RecursiveResponse, CorrectsOtherBandsBesideOneTooNarrowToCorrect)
{
    const BandSettings resonant = shelf(kEQLowShelf, 7161.0f, -18.0f, 50.0f, 0.0f);
    for (const float hz : {17000.0f, 18000.0f, 19000.0f}) {
        const BandSettings narrow = band(kEQBell, hz, -36.0f, 20.0f);
        const std::vector<Complex> bins =
            ReadyBank(kModeDigitalPlus, {resonant, narrow}, 44100.0f).spectrum(65536);
        const double spacing = 44100.0 / static_cast<double>(bins.size());
        double worst = 0.0;
        for (auto k = static_cast<std::size_t>(std::ceil(20.0 / spacing)); k * spacing <= 20000.0; ++k) {
            const double at = k * spacing;
            if (std::abs(at - hz) > 0.15 * hz) {
                const Complex wanted = analogueFormula(resonant, at) * analogueFormula(narrow, at);
                worst = std::max(worst, std::abs(decibels(bins[k]) - decibels(wanted)));
            }
        }
        EXPECT_LT(worst, 1.0) << "bell at " << hz;
    }
}

/// A band beside others is corrected as it is alone: the bank lies below its floor wherever one band lies
/// below its own, and bands that are on but flat count for nothing. The host's default program has six such
/// bands, beside which a high-pass near the top was once left uncorrected, 16 dB off.
TEST(RecursiveResponse, CorrectsAPassFilterBesideOtherBands)
{
    const BandSettings highPass = band(kEQHighPass, 19541.0f, 0.0f, 0.1f);
    for (const std::vector<BandSettings>& others :
         {std::vector{band(kEQLowShelf, 80.0f, 0.0f), band(kEQBell, 130.0f, 0.0f),
                      band(kEQBell, 450.0f, 0.0f), band(kEQBell, 2000.0f, 0.0f), band(kEQBell, 8000.0f, 0.0f),
                      band(kEQHighShelf, 12000.0f, 0.0f)},
          std::vector{band(kEQBell, 1000.0f, 3.0f), band(kEQHighShelf, 12000.0f, 0.0f)}}) {
        std::vector<BandSettings> bands{highPass};
        bands.insert(bands.end(), others.begin(), others.end());
        const std::vector<Complex> bins = ReadyBank(kModeDigitalPlus, bands, 48000.0f).spectrum(65536);
        const double spacing = 48000.0 / static_cast<double>(bins.size());
        double worst = 0.0;
        for (auto k = static_cast<std::size_t>(std::ceil(20.0 / spacing)); k * spacing <= 20000.0; ++k) {
            Complex wanted = 1.0;
            for (const BandSettings& settings : bands)
                wanted *= analogueFormula(settings, k * spacing);
            if (decibels(analogueFormula(highPass, k * spacing)) > -20.0)
                worst = std::max(worst, std::abs(decibels(bins[k]) - decibels(wanted)));
        }
        EXPECT_LT(worst, 1.0) << others.back();
    }
}

/// Between the two modes the correction fades in and out with the bands, and never jumps.
TEST(RecursiveResponse, SwitchesBetweenDigitalAndDigitalPlusWithoutAClick)
{
    for (const BandSettings& settings : {shelf(kEQLowShelf, 7161.0f, -18.0f, 50.0f, 0.0f),
                                         shelf(kEQHighShelf, 13561.7f, -18.0f, 8.0f, -50.0f),
                                         shelf(kEQHighShelf, 16753.6f, -18.0f, 8.0f, 50.0f)}) {
        for (const double w : {0.3, 1.0, 1.9, 2.8}) {
            ReadyBank bank(kModeDigital, {settings}, 44100.0f);
            const double click = clickOf(
                bank, 5, [&](int step) { bank.setMode(step % 2 == 0 ? kModeDigital : kModeDigitalPlus); }, w);
            EXPECT_LT(click, 0.03) << settings << ", w " << w;
        }
    }
}

/// After a long mode the bands start afresh and whole, and so does the correction.
TEST(RecursiveResponse, TakesTheCorrectionWholeAfterALongMode)
{
    const BandSettings settings = shelf(kEQLowShelf, 7161.0f, -18.0f, 50.0f, 0.0f);
    constexpr double kW = 2.7; // 19 kHz, where the correction is large
    const auto sine = [](std::size_t from, std::size_t frames) {
        Signal s(frames);
        for (std::size_t i = 0; i < frames; ++i)
            s[i] = std::sin(kW * static_cast<double>(from + i));
        return s;
    };
    ReadyBank bank(kModeLinearPhase, {settings}, 44100.0f);
    bank.mono(sine(0, 2000));
    bank.setMode(kModeDigitalPlus);
    const Signal heard = bank.mono(sine(2000, 1500));
    const Signal wanted = ReadyBank(kModeDigitalPlus, {settings}, 44100.0f).mono(sine(0, 3500));
    double worst = 0.0;
    for (std::size_t i = 400; i < heard.size(); ++i)
        worst = std::max(worst, std::abs(heard[i] - wanted[2000 + i]));
    EXPECT_LT(worst, 0.01 * peak(wanted));
}

/// A band's correction settles with the band, though another band moves meanwhile.
TEST(RecursiveResponse, SettlesEachBandsCorrectionWithItInDigitalPlus)
{
    const BandSettings moving = shelf(kEQLowShelf, 7161.0f, -18.0f, 50.0f, 0.0f);
    const BandSettings other = band(kEQBell, 1000.0f, 6.0f);
    BandSettings moved = moving;
    moved.frequency = 7600.0f;
    BandSettings otherMoved = other;
    otherMoved.frequency = 1200.0f;
    for (const double w : {2.5, 2.8}) {
        const auto sine = [w](std::size_t from, std::size_t frames) {
            Signal s(frames);
            for (std::size_t i = 0; i < frames; ++i)
                s[i] = std::sin(w * static_cast<double>(from + i));
            return s;
        };
        ReadyBank bank(kModeDigitalPlus, {moving, other}, 44100.0f);
        bank.mono(sine(0, 3000));
        bank.setSettings(moved, 0, EQBank::kAllChannels);
        bank.setMode(kModeDigitalPlus);
        bank.mono(sine(3000, 500));
        bank.setSettings(otherMoved, 1, EQBank::kAllChannels);
        bank.setMode(kModeDigitalPlus);
        const Signal heard = bank.mono(sine(3500, 1000));

        // Once the first band has glided, 1000 frames on, only the second still moves, far below.
        ReadyBank settled(kModeDigitalPlus, {moved, otherMoved}, 44100.0f);
        const Signal wanted = settled.mono(sine(0, 4500));
        double worst = 0.0;
        for (std::size_t i = 600; i < heard.size(); ++i)
            worst = std::max(worst, std::abs(heard[i] - wanted[3500 + i]));
        EXPECT_LT(worst, 0.01 * peak(Signal(wanted.begin() + 3500, wanted.end()))) << "w " << w;
    }
}

/// Digital+ moves no more abruptly than Digital, though its correction of a resonance eased near Nyquist is
/// large: it fades in with the bands' glide.
TEST(RecursiveResponseBelow44k, TakesACornerAcrossNyquistInDigitalPlusWithoutAClick)
{
    struct Leap {
        BandSettings settings;
        float rate;
        std::initializer_list<float> corners;
    };
    for (const Leap& leap :
         {Leap{band(kEQHighShelf, 2000.0f, 12.0f), 8000.0f, {2000, 12000, 3900, 4100, 2000}},
          Leap{band(kEQLowPass, 8000.0f, 0.0f, 1.5f, 4), 32000.0f, {8000, 22050, 15600, 16400, 8000}},
          Leap{band(kEQHighPass, 5500.0f, 0.0f, 1.5f, 4), 22050.0f, {5500, 22050, 10800, 11300, 5500}},
          Leap{band(kEQHighPass, 18292.0f, 0.0f, 20.0f), 44100.0f, {18292, 19207, 18292}}}) {
        for (const double w : {0.2, 0.8, 1.6, 2.6}) {
            const double digital = clickOf(kModeDigital, leap.settings, leap.rate, leap.corners, w);
            EXPECT_LT(clickOf(kModeDigitalPlus, leap.settings, leap.rate, leap.corners, w),
                      2.0 * digital + 0.02)
                << leap.settings << " at " << leap.rate << ", w " << w;
        }
    }
}

constexpr std::size_t kLength = FFTEQBank::kDefaultLongLength;

/// 3000 Hz lies exactly on a bin, where a low-pass's real part is zero.
const std::array kBroadBands{band(kEQBell, 200.0f, 12.0f),
                             band(kEQBell, 16000.0f, -12.0f, 2.0f),
                             band(kEQLowShelf, 120.0f, -9.0f),
                             band(kEQHighShelf, 8000.0f, 12.0f, 1.2f),
                             band(kEQNotch, 2000.0f),
                             band(kEQHighPass, 150.0f, 0.0f, 0.707f, 3),
                             band(kEQHighPass, 400.0f, 0.0f, 1.0f, 8),
                             band(kEQLowPass, 3000.0f),
                             band(kEQLowPass, 3000.0f, 0.0f, 0.707f, 3)};

TEST(LongResponse, HasTheMagnitudeOfTheFormula)
{
    for (const EQProcessMode mode : {kModeMinimumPhase, kModeAnaloguePhase, kModeLinearPhase}) {
        for (const BandSettings& settings : kBroadBands) {
            EXPECT_LT(worstError(ReadyBank(mode, {settings}).spectrum(2 * kLength), 48000.0, settings, 40.0),
                      0.3)
                << settings << " in mode " << mode;
        }
    }
}

TEST(LongResponse, InAnaloguePhaseIsTheDelayedFormulaOfAllBandsDownToDc)
{
    const std::vector bands{kBroadBands[0], kBroadBands[3], kBroadBands[7], kBroadBands[8]};
    const std::vector<Complex> bins = ReadyBank(kModeAnaloguePhase, bands).spectrum(kLength);
    for (std::size_t k = 0; k < kLength * 20 / 48; ++k) {
        Complex wanted = k % 2 == 0 ? 1.0 : -1.0;
        for (const BandSettings& settings : bands)
            wanted *= analogueFormula(settings, k * 48000.0 / kLength);
        ASSERT_LT(std::abs(bins[k] / wanted - 1.0), 0.01) << "bin " << k;
    }
}

TEST(LongResponse, InMinimumPhaseHasABellsOwnPhaseWithoutDelay)
{
    const std::vector<Complex> bins = ReadyBank(kModeMinimumPhase, {kBroadBands[0]}).spectrum(kLength);
    for (std::size_t k = 7; k < kLength / 8; ++k)
        ASSERT_NEAR(std::arg(bins[k] / analogueFormula(kBroadBands[0], k * 48000.0 / kLength)), 0.0, 0.02)
            << k;
}

TEST(LongResponse, InLinearPhaseIsSymmetric)
{
    const Signal taps =
        ReadyBank(kModeLinearPhase, {kBroadBands.begin(), kBroadBands.end()}).mono(impulse(kLength));
    // The window's centre lies half a sample before the kernel's, which leaves a trace.
    const Signal centred(taps.begin() + 1, taps.end());
    EXPECT_LT(largestDifference(centred, {centred.rbegin(), centred.rend()}), 1e-5 * peak(taps));
}

TEST(Latency, IsWhereTheImpulseArrivesWithEveryBandOff)
{
    for (const EQProcessMode mode : kAllModes) {
        ReadyBank bank(mode, {});
        for (const int length : {2048, 8192, 32768, 131072}) {
            bank.setFFTSize(length);
            const int latency = mode >= kModeAnaloguePhase ? length / 2 : 0;
            EXPECT_EQ(bank.getLatency(), latency);
            EXPECT_EQ(bank.beginBlock(), latency);
            EXPECT_LT(largestDifference(bank.mono(impulse(latency + 100)), impulse(latency + 100, latency)),
                      5e-6)
                << "mode " << mode << ", length " << length;
        }
    }
}

} // namespace
} // namespace kelvanor::test
