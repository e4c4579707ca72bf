// From a band's settings to its coefficients.
#include "dsp/BandMiss.h"
#include "dsp/BiquadFitter.h"
#include "dsp/KelvanorEQ.h"
#include "dsp/Measuring.h"
#include "dsp/PlainFit.h"
#include "dsp/StartDesigns.h"

#include <gtest/gtest.h>

#include <numbers>
#include <random>

namespace kelvanor::test {
namespace {

using std::numbers::pi;

// Works at 48 kHz: 2 pi hz / 48000 is the angle per sample, so 24000 Hz falls on pi.
double gainAt(const BiquadCoefficients& c, double hz)
{
    return c.gainAt(2.0 * pi * hz / 48000.0);
}

TEST(Prototype, HasTheMagnitudeAndPhaseOfTheFormula)
{
    for (int type = kEQOff; type <= kEQAllPass; ++type) {
        for (const float gain : {-9.0f, 0.0f, 6.0f}) {
            BandSettings settings = band(type, 1000.0f, gain, 1.7f);
            // Only the pass filters are taken through every order; the other types are checked at
            // 1 and 2.
            for (settings.order = 1; settings.order <= (settings.isPassFilter() ? kMaxOrder : 2);
                 ++settings.order) {
                KelvanorEQ filter;
                filter.setSettings(settings);
                for (const float hz : {0.0f, 30.0f, 900.0f, 1000.0f, 1100.0f, 20000.0f}) {
                    // Magnitude and phase are joined into one complex number, so a phase that
                    // differs by a whole turn still compares equal.
                    const Complex h =
                        std::polar(filter.prototypeMagnitude(hz, false), filter.prototypePhase(hz));
                    const Complex wanted = analogueFormula(settings, hz);
                    // The tolerance is relative, so where the formula gives exactly 0 the filter
                    // must give exactly 0 as well; hence LE and not LT.
                    EXPECT_LE(std::abs(h - wanted), 1e-5 * std::abs(wanted)) << settings << " at " << hz;
                }
            }
        }
    }
}

TEST(Prototype, OfABypassedBandIsFlatUnlessAskedOtherwise)
{
    KelvanorEQ filter;
    filter.setSettings(band(kEQHighPass, 1000.0f, 6.0f, 2.0f, 3));
    filter.setBypass(1);
    EXPECT_EQ(filter.prototypeMagnitude(1000.0f, false), 1.0f);
    EXPECT_EQ(filter.prototypePhase(1000.0f), 0.0f);
    // At its corner the third-order filter is a section of Q 2, with magnitude 2, times a
    // first-order one, with 1 / sqrt(2). The 6 dB add a factor of 1.99526, which makes about 2.82
    // together.
    EXPECT_NEAR(filter.prototypeMagnitude(1000.0f, true), 1.99526 * 2.0 / std::sqrt(2.0), 1e-4);
}

TEST(Prototype, ShiftSharesAShelfsResonanceBetweenZerosAndPoles)
{
    // At 16 dB, 100 % leaves the zeros flat and gives the poles twice the excess.
    BandSettings shelf = band(kEQLowShelf, 1.0f, 16.0f, 2.0f);
    shelf.shift = 100.0f;
    const AnalogSection shifted = analogPrototype(shelf)[0];
    // sqrt(num0) / num1 reads the Q of the zeros, and with the corner at 1, 1 / den1 reads that of
    // the poles. The excess of Q 2 over 0.707 is 1.293; twice that on top of 0.707 gives 3.293,
    // which is 4 - sqrt(0.5).
    EXPECT_NEAR(std::sqrt(shifted.num0) / shifted.num1, std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(1.0 / shifted.den1, 4.0 - std::sqrt(0.5), 1e-6);

    // A Q below 0.707 has no excess to share out, so the shift leaves the poles at 0.5.
    shelf.q = 0.5f;
    EXPECT_NEAR(1.0 / analogPrototype(shelf)[0].den1, 0.5, 1e-6);
}

TEST(Prototype, InteractionNarrowsBoostAndCutAlikeAndIsSmoothThroughZeroGain)
{
    EXPECT_NEAR(interactionQ(2.0, 0.7, 1.0), 0.7, 1e-12);
    // For a = 2 the ratio is (2^4 - 1) / (2^2 - 1) = 15 / 3, the lower power being 4 times the
    // interaction of 0.5. A cut with a = 0.5 must give the same Q as the boost.
    EXPECT_NEAR(interactionQ(2.0, 0.7, 0.5), 0.7 * std::sqrt(15.0 / 3.0), 1e-12);
    EXPECT_NEAR(interactionQ(0.5, 0.7, 0.5), 0.7 * std::sqrt(15.0 / 3.0), 1e-12);
    EXPECT_EQ(interactionQ(1.0, 0.7, 0.5), 0.7);
    // Close to a = 1 both differences shrink towards 0 while their ratio tends to 1 / 0.25 = 4, so
    // a Q of 50 becomes 50 * sqrt(4) = 100. A plain quotient would lose its digits to rounding
    // here.
    for (const double a : {1.0 + 1e-8, 1.0 - 1e-15, std::nextafter(1.0, 2.0)})
        EXPECT_NEAR(interactionQ(a, 50.0, 0.25), 100.0, 1e-4);
}

TEST(StartDesigns, MeetTheirPrescribedGains)
{
    const BiquadCoefficients boost = designPeakingBiquad(12.0, 1000.0, 0.7, 48000.0);
    const BiquadCoefficients cut = designPeakingBiquad(-12.0, 1000.0, 0.7, 48000.0);
    const double atNyquist = decibels(analogueFormula(band(kEQBell, 1000.0f, 12.0f, 0.7f), 24000.0));
    // 514.6 Hz is where the bell reaches half its gain in decibels: there 1/x - x = 1 / 0.7 with x
    // = f / 1000, which gives x = 0.5146. The gain at Nyquist comes from the analogue formula, as
    // a bell this wide has not yet returned to 0 dB there.
    for (const auto& [hz, gain] : {std::pair{0.0, 0.0}, {514.6, 6.0}, {1000.0, 12.0}, {24000.0, atNyquist}}) {
        EXPECT_NEAR(decibels(gainAt(boost, hz)), gain, 0.002) << hz;
        EXPECT_NEAR(decibels(gainAt(cut, hz)), -gain, 0.002) << hz;
    }

    EXPECT_NEAR(gainAt(designFirstOrder(false, 5000.0, 48000.0), 0.0), 1.0, 1e-12);
    EXPECT_NEAR(gainAt(designFirstOrder(false, 5000.0, 48000.0), 5000.0), std::sqrt(0.5), 1e-12);
    // Exact equality, because a high-pass must block a constant input completely.
    EXPECT_EQ(gainAt(designFirstOrder(true, 5000.0, 48000.0), 0.0), 0.0);

    const BandSettings shelf = band(kEQHighShelf, 12000.0f, 9.0f);
    BandSettings angular = shelf;
    // The prototype is built here in radians per second, so the corner is scaled by 2 pi first,
    // while the last argument below stays in Hz.
    angular.frequency *= static_cast<float>(2.0 * pi);
    const BiquadCoefficients blend = analogToDigital(analogPrototype(angular)[0], 48000.0, 12000.0);
    for (const double hz : {0.0, 24000.0})
        EXPECT_NEAR(decibels(gainAt(blend, hz)), decibels(analogueFormula(shelf, hz)), 0.2) << hz;
}

TEST(BiquadFitter, FindsAKnownSectionFromAnUnstableStartAndGivesUpOnNonsense)
{
    BiquadFitter::Target target;
    // The grid is in radians per sample, and times 24000 / pi it becomes the Hz that gainAt
    // expects.
    for (int i = 0; i < BiquadFitter::kGridSize; ++i)
        target[i] = static_cast<float>(gainAt(kRinging, BiquadFitter::gridFrequency(i) * 24000.0 / pi));
    BiquadFitter fitter;
    fitter.setTarget(target);

    // With a1 = -1.9 and a2 = 1.25 the poles lie at radius sqrt(1.25) = 1.118, outside the unit
    // circle. Mirrored poles give the same shape of magnitude, so the checks below compare a1 and
    // a2 besides the error.
    fitter.start({1.0, -0.5, 0.3, -1.9, 1.25});
    fitter.run(200);
    EXPECT_LT(fitter.error(), 1e-8);
    EXPECT_NEAR(fitter.result().a1, kRinging.a1, 1e-4);
    EXPECT_NEAR(fitter.result().a2, kRinging.a2, 1e-4);

    // A NaN start must make iterate() return false, so that a loop around it can end.
    fitter.start({.b1 = NAN});
    EXPECT_FALSE(fitter.iterate());
}

TEST(Design, OfThePlainDesignerIsExactAtTheCorner)
{
    struct PlainEQ : RBJCoeffs, DF1Cascade {};
    for (const BandSettings& settings : {band(kEQBell, 9000.0f, 7.0f, 2.0f), band(kEQLowShelf, 300.0f, -5.0f),
                                         band(kEQLowPass, 15000.0f, 0.0f, 1.5f, 5)}) {
        PlainEQ filter;
        filter.setSettings(settings);
        filter.update(true);
        // The ratio is that of the analogue magnitude to the digital one, so 1 means that the two
        // agree at the corner.
        EXPECT_NEAR(filter.correctionRatio(settings.frequency), 1.0f, 1e-4f) << settings;
    }
}

TEST(Design, SwitchesOffOnlyWhatHasNoEffect)
{
    // A bell counts as flat at 0.005 dB but not at 0.02 dB. Notch and band-pass shape the sound at
    // 0 dB too and must stay on, whereas kEQOff is inactive whatever its gain.
    for (const auto& [settings, inactive] : {std::pair{band(kEQBell, 1000.0f, 0.005f), 1},
                                             {band(kEQBell, 1000.0f, 0.02f), 0},
                                             {band(kEQHighShelf, 1000.0f), 1},
                                             {band(kEQNotch, 1000.0f), 0},
                                             {band(kEQBandPass, 1000.0f), 0},
                                             {band(kEQOff, 1000.0f, 6.0f), 1}}) {
        KelvanorEQ filter;
        filter.setSettings(settings);
        filter.update(true);
        EXPECT_EQ(filter.isInactive(), inactive) << settings;
        // Compares both ways: an inactive band holds the default sections, and an active one must
        // not.
        EXPECT_EQ(filter.getCoefficients() == Sections{}, inactive != 0) << settings;
    }
}

/// And stays eased above 22.05 kHz, where a shift of the frequencies can take a corner at a high rate.
TEST(Design, EasesResonanceTowardsTheTopOfTheRange)
{
    KelvanorEQ filter;
    filter.setSampleRate(192000.0f);
    filter.setSettings(band(kEQLowPass, 20000.0f, 0.0f, 2.0f));
    filter.update(true);
    // A second-order low-pass of Q 2 would reach 2 at its corner; the easing brings it down to
    // about 0.79.
    EXPECT_NEAR(filter.magnitudeAt(20000.0f), 0.7935, 0.01);

    filter.setSampleRate(96000.0f);
    for (const float hz : {22050.0f, 30000.0f, 40000.0f}) {
        filter.setSettings(band(kEQLowPass, hz, 0.0f, 10.0f, 4));
        filter.update(true);
        EXPECT_NEAR(filter.magnitudeAt(hz), 0.5, 0.03) << hz; // Two sections of Q 0.707 at their corner.
    }
}

TEST(Design, KeepsAStartThatTheFitCannotSeeOrCannotBetter)
{
    KelvanorEQ filter;
    filter.setSampleRate(192000.0f);
    filter.setSettings(band(kEQLowPass, 10.0f, 0.0f, 0.707f, 1));
    filter.update(true);
    // At this rate 10 Hz is about a ten-thousandth of Nyquist. The closed-form start must come
    // through unchanged, hence the exact comparison.
    EXPECT_EQ(filter.getCoefficients()[0], designFirstOrder(false, 10.0, 192000.0));

    filter.setSettings(band(kEQNotch, 89.65f, 0.0f, 5.0f));
    filter.update(true);
    // Measured on the flank beside the centre, where a slightly displaced notch shows at once in
    // the ratio.
    EXPECT_NEAR(decibels(filter.correctionRatio(92.5f)), 0.0, 0.01);
}

TEST(Design, OfANotchIsDeepAtAnyWidth)
{
    for (const float q : {0.5f, 5.0f, 50.0f}) {
        for (const float hz : {8000.0f, 12000.0f, 14900.0f, 19982.0f}) {
            KelvanorEQ filter;
            filter.setSettings(band(kEQNotch, hz, 0.0f, q));
            filter.update(true);
            // At Q 50 a centre that is off by 0.01 percent already lets through 50 * 2 * 0.0001 =
            // 0.01, or -40 dB, at the frequency asked for. The limit therefore holds the zeros to
            // their place as well as to their depth.
            EXPECT_LT(decibels(filter.magnitudeAt(hz)), -39.0) << filter.getSettings();
        }
    }
}

TEST(Design, NeverTurnsThePolarityOver)
{
    // Steep boosts near Nyquist, where a fit often ends with a zero beyond z = 1.
    for (float hz = 15000.0f; hz < 20000.0f; hz += 50.0f) {
        for (const BandSettings& settings :
             {band(kEQLowShelf, hz, 17.0f, 1.4f), band(kEQHighShelf, hz, 18.0f, 1.9f)}) {
            KelvanorEQ filter;
            filter.setSettings(settings);
            filter.update(true);
            const BiquadCoefficients c = filter.getCoefficients()[0];
            // The sum is the numerator at z = 1. For a stable section the denominator 1 + a1 + a2
            // is positive there, so this sign is the polarity at 0 Hz, which a comparison of
            // magnitudes cannot see.
            EXPECT_GT(c.b0 + c.b1 + c.b2, 0.0) << settings;
        }
    }
}

/// No control sets it, but a bell or a shelf of a higher order repeats its section, as its prototype does.
TEST(Design, OfAHigherOrderRepeatsTheSection)
{
    for (const BandSettings& settings :
         {band(kEQBell, 1000.0f, 6.0f, 1.0f, 4), band(kEQLowShelf, 1000.0f, 6.0f, 0.707f, 4),
          band(kEQHighShelf, 4000.0f, -12.0f, 2.0f, 4)}) {
        KelvanorEQ filter;
        filter.setSettings(settings);
        filter.update(true);
        for (const float hz : {100.0f, 1000.0f, 5000.0f, 10000.0f, 16000.0f}) {
            // Compared with the filter's own prototype, at frequencies on both sides of the
            // corners.
            EXPECT_NEAR(decibels(filter.magnitudeAt(hz)), decibels(filter.prototypeMagnitude(hz, false)), 0.6)
                << settings << " at " << hz << " Hz";
        }
    }
}

TEST(Design, OfNonsenseIsTheIdentity)
{
    // In turn a NaN frequency, a zero frequency, a zero Q and an unknown type; each must pass the
    // signal unchanged instead of putting useless numbers into the coefficients.
    for (const BandSettings& settings : {band(kEQBell, NAN, 6.0f), band(kEQLowPass, 0.0f, 0.0f, 1.0f, 3),
                                         band(kEQNotch, 1000.0f, 0.0f, 0.0f), band(99, 1000.0f)}) {
        KelvanorEQ filter;
        filter.setSettings(settings);
        filter.update(true);
        EXPECT_EQ(filter.getCoefficients(), Sections{}) << settings;
    }
}

/// Designs `count` bands drawn from the whole of every range by `seed`, and hands each to `check`.
template <typename Check>
void forEachDrawnDesign(unsigned seed, int count, Check check)
{
    // A fixed seed gives the same draws on each run, so a failure can be repeated.
    std::mt19937 random(seed);
    for (int i = 0; i < count; ++i) {
        const auto [settings, rate] = anyBand(random, i);
        KelvanorEQ filter;
        filter.setSampleRate(rate);
        filter.setSettings(settings);
        filter.update(true);
        check(filter, settings, rate);
    }
}

TEST(Design, IsFiniteAndStableOverTheWholeRanges)
{
    forEachDrawnDesign(1, 2500, [](const KelvanorEQ& filter, const BandSettings& settings, float rate) {
        for (const BiquadCoefficients& c : filter.getCoefficients()) {
            // The poles are (-a1 +- root) / 2, and the root is complex when they form a pair. For
            // example a1 = -1.9 and a2 = 0.9025 give root 0 and radius 0.95. Poles of low bands
            // crowd close to z = 1, where the difference under the root loses digits, hence long
            // double.
            const std::complex<long double> root = std::sqrt(std::complex(1.0L * c.a1 * c.a1 - 4.0L * c.a2));
            const long double radius =
                std::max(std::abs(root + 1.0L * c.a1), std::abs(root - 1.0L * c.a1)) / 2;
            // One NaN or infinity among the b values spoils their sum, and a NaN in a1 or a2 fails
            // the comparison of the radius. ASSERT leaves only this call of the lambda, so the
            // remaining draws are still checked.
            ASSERT_TRUE(std::isfinite(c.b0 + c.b1 + c.b2) && radius < 1) << settings << " at " << rate;
        }
    });
}

/// Whatever else it tries, the designer never loads a band that misses by more than the plain fit of its
/// closed-form start, by its own measure: over the whole of every range, with gains to +-36 dB, every
/// shift, interaction and slope, and the band-pass and pass filters that AutoListen makes.
TEST(Design, NeverMissesByMoreThanThePlainFitOfItsStart)
{
    forEachDrawnDesign(9, 2000, [](const KelvanorEQ& filter, const BandSettings& settings, float rate) {
        if (filter.isInactive())
            return;
        // One judge measures both designs, so they are compared by the same yardstick; the 0.05
        // below is slack.
        const BandMiss judge(followedInDigital(settings), rate);
        const double plain = judge(plainFit(settings, rate));
        EXPECT_LE(judge(filter.getCoefficients()), plain + 0.05) << settings << " at " << rate;
    });
}

/// The designer's measure of a miss is no more lenient than the tests' own, on a grid of a twentieth of a
/// percent against the textbook formula: not at the top of the judged range, nor on the steep flank of a deep
/// resonant shelf's dip, nor for bands drawn from the whole ranges.
TEST(Design, JudgesNoMoreLenientlyThanAFineGrid)
{
    const auto check = [](const KelvanorEQ& filter, const BandSettings& settings, float rate) {
        if (filter.isInactive())
            return;
        const BandMiss judge(followedInDigital(settings), rate);
        EXPECT_LE(digitalError(settings, rate, JudgedRange::highest(rate)),
                  judge(filter.getCoefficients()) + 0.05)
            << settings << " at " << rate;
    };
    // Bound by value, so that shift and musicality, which are set here after band() has run, can
    // be filled in. The first band has its corner far above the 4000 Hz Nyquist of its rate.
    for (auto [settings, rate] : {std::pair{band(kEQHighShelf, 20000.0f, 36.0f, 50.0f), 8000.0f},
                                  std::pair{band(kEQLowShelf, 7239.45f, -31.325f, 21.6535f), 96000.0f}}) {
        settings.shift = settings.type == kEQHighShelf ? 100.0f : 83.6917f;
        settings.musicality = settings.type == kEQHighShelf ? 12.0f : 0.0f;
        KelvanorEQ filter;
        filter.setSampleRate(rate);
        filter.setSettings(settings);
        filter.update(true);
        check(filter, settings, rate);
    }
    // With the seed of the previous test, these are the first 400 of its draws.
    forEachDrawnDesign(9, 400, check);
}

} // namespace
} // namespace kelvanor::test
