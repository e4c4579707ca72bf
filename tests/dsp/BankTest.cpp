/*
 * Runs whole banks of bands over noise, sines, impulses and silence, and compares the output with
 * the analogue formula, with a second bank or with a fresh one. The tests rest on one order of
 * calls: setters record a change, setMode brings it into the design, and the block processed next
 * is heard with it. Comparisons with an untouched bank work because noise() repeats itself for
 * equal arguments. The tests of InMode run once for each processing mode.
 */
#include "dsp/Measuring.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvanor::test {
namespace {

constexpr std::size_t kFrames = 9000; ///< More than the kernel's length.

// Odd orders at both ends, a steep bell, a notch and, in the middle, a bell of 0 dB that leaves
// the sound alone.
const std::vector kBands{band(kEQHighPass, 80.0f, 0.0f, 2.0f, 7),
                         band(kEQLowShelf, 200.0f, 4.0f),
                         band(kEQBell, 500.0f, 9.0f, 8.0f),
                         band(kEQBell, 900.0f),
                         band(kEQNotch, 3000.0f),
                         band(kEQLowPass, 9000.0f, 0.0f, 0.707f, 5)};

TEST(Bank, AddressesBandsByIndexAndChannel)
{
    EQBank bank;
    // Valid indices run from 0 to 8 and channels from 0 to 1; what lies outside gives a null
    // pointer.
    for (const auto& [index, channel] : {std::pair{9, 0}, {-1, 0}, {0, 2}, {0, -1}})
        EXPECT_EQ(bank.getBand(index, channel), nullptr);

    bank.setGain(6.0f, 8, EQBank::kAllChannels);
    bank.setGain(3.0f, 8, 1);
    // Band 9 does not exist, so this must be dropped without touching a neighbour. The order of 99
    // below is taken down to kMaxOrder.
    bank.setGain(9.0f, 9, 0);
    bank.setOrder(99, 8, 0);
    EXPECT_EQ(bank.getBand(8, 0)->getGain(), 6.0f);
    EXPECT_EQ(bank.getBand(8, 1)->getGain(), 3.0f);
    EXPECT_EQ(bank.getBand(7, 1)->getGain(), 0.0f);
    EXPECT_EQ(bank.getBand(8, 0)->getOrder(), kMaxOrder);
}

TEST(Bank, ReportsTheQOfTheBellThatIsHeard)
{
    BandSettings narrowed = band(kEQBell, 1000.0f, 12.0f);
    narrowed.musicality = 6.0f;
    ReadyBank bank(kModeDigital, {narrowed});
    const auto q = static_cast<float>(bank.effectiveQ(0.707, 0));
    EXPECT_GT(q, 1.5f);
    // A bell without musicality but with the reported Q must match the narrowed one on its flank
    // at 700 Hz, where a difference in width shows.
    EXPECT_NEAR(bank.magnitudeAt(700.0f), std::abs(analogueFormula(band(kEQBell, 1000.0f, 12.0f, q), 700.0)),
                0.01);

    bank.setType(kEQLowShelf, 0, 0);
    // On a shelf the same musicality leaves the Q as given.
    EXPECT_EQ(bank.effectiveQ(0.707, 0), 0.707);
}

TEST(Bank, CombinesTheResponsesOfItsBands)
{
    const ReadyBank bank(kModeDigital, kBands);
    Complex wanted = 1.0;
    // Bands in series multiply as complex numbers, which multiplies magnitudes and adds phases in
    // one step.
    for (const BandSettings& settings : kBands)
        wanted *= analogueFormula(settings, 450.0);
    EXPECT_LT(
        std::abs(std::polar<double>(bank.prototypeMagnitude(450.0f), bank.prototypePhase(450.0f)) - wanted),
        1e-5);
    // The ratio is analogue over digital, so times the digital magnitude it gives back the
    // analogue one. The next line checks that it is near 1 by itself.
    EXPECT_NEAR(bank.magnitudeAt(450.0f) * bank.correctionRatio(450.0f), std::abs(wanted), 1e-5);
    EXPECT_NEAR(bank.correctionRatio(450.0f), 1.0f, 0.01f);
}

TEST(Bank, InStereoIsItsBandsOneAfterAnotherToTheBit)
{
    ReadyBank bank(kModeDigital, kBands);
    ReadyBank reference(kModeDigital, kBands);
    for (unsigned block = 0; block < 60; ++block) {
        // Both banks get the same changes at blocks 5, 15, 25 and so on, so their ramps start
        // together.
        for (ReadyBank* each : {&bank, &reference}) {
            if (block % 10 == 5) {
                each->setOrder(1 + static_cast<int>(block % 7), 0, 0);
                each->setBypass(block % 20 == 5, 2, 0);
                each->setMode(kModeDigital);
            }
        }
        // Now and then the right channel rests, which leaves its ramps behind.
        const int numChannels = block % 20 == 6 ? 1 : 2;
        // Lengths run from 0 to 413 frames, so an empty block is covered too.
        const int frames = 7 * static_cast<int>(block);
        // One sample more than is processed: it must come out untouched, and even the empty block
        // has a valid pointer.
        std::array signals{noise(frames + 1, block), noise(frames + 1, block + 100)};
        std::array wanted = signals;
        bank.processDouble(std::array{signals[0].data(), signals[1].data()}.data(), frames, numChannels);
        for (int channel = 0; channel < numChannels; ++channel) {
            // The reference runs band by band through a whole channel, which is the order that the
            // bank must match to the last bit. The resting channel is compared as well and must
            // stay as it was.
            for (int index = 0; index < EQBank::kNumBands; ++index)
                reference.getBand(index, channel)->processDouble(wanted[channel].data(), frames);
        }
        ASSERT_EQ(signals, wanted) << "block " << block;
    }
}

TEST(Bank, KeepsItsChannelsAlikeThroughRedesigns)
{
    ReadyBank bank(kModeDigital, kBands);
    bank.setGain(-9.0f, 2, EQBank::kAllChannels);
    // setMode designs anew while the change of gain may still be under way; the channels must stay
    // equal to the bit throughout.
    for (int block = 0; block < 4; ++block) {
        bank.setMode(kModeDigital);
        Signal left = noise(300), right = left;
        bank.stereo(left, right);
        EXPECT_EQ(left, right);
    }
}

TEST(Bank, NeitherBurstsNorClicksWhenABandLeaps)
{
    const BandSettings off;
    const auto pass = [](int type, float hz, int order) { return band(type, hz, 0.0f, 0.707f, order); };
    const std::vector<std::array<BandSettings, 2>> leaps{
        {off, pass(kEQLowPass, 200.0f, 8)},
        {off, band(kEQHighShelf, 100.0f, -12.0f)},
        {off, band(kEQBell, 100.0f, 12.0f, 2.0f)},
        {pass(kEQLowPass, 200.0f, 8), pass(kEQLowPass, 15000.0f, 8)},
        {pass(kEQHighPass, 200.0f, 8), pass(kEQHighPass, 4000.0f, 8)},
        {pass(kEQHighPass, 200.0f, 2), pass(kEQHighPass, 200.0f, 8)}};
    for (const auto& leap : leaps) {
        for (const int from : {0, 1}) {
            for (const double w : {0.033, 0.13, 0.26}) { // 250 Hz, 1 kHz and 2 kHz.
                Signal sine(6000);
                for (std::size_t i = 0; i < sine.size(); ++i)
                    sine[i] = std::sin(w * static_cast<double>(i));

                ReadyBank bank(kModeDigital, {leap[from]});
                // The first 4000 samples let the bank settle. The leap then falls between two
                // blocks, while the sine itself runs on without a break.
                Signal heard = bank.mono({sine.begin(), sine.begin() + 4000});
                bank.setSettings(leap[1 - from], 0, EQBank::kAllChannels);
                bank.setMode(kModeDigital);
                const Signal after = bank.mono({sine.begin() + 4000, sine.end()});
                heard.insert(heard.end(), after.begin(), after.end());

                // All that is not the sine itself, the higher the more.
                Signal rest;
                // For a steady sine of frequency w these three terms cancel exactly. Starting at
                // 4000 takes in the last two samples before the leap, so a jump at the seam
                // counts: a lone jump of 0.02 would already reach the limit.
                for (std::size_t i = 4000; i < heard.size(); ++i)
                    rest.push_back(heard[i] - 2.0 * std::cos(w) * heard[i - 1] + heard[i - 2]);
                EXPECT_LT(peak(after), 1.5) << leap[from] << " to " << leap[1 - from] << " at " << w;
                EXPECT_LT(peak(rest), 0.02) << leap[from] << " to " << leap[1 - from] << " at " << w;
            }
        }
    }
}

TEST(Bank, LeavesOutTheFirStageUnlessItHasOneOrTwoChannels)
{
    // Digital+ may run other sections than Digital.
    Signal bandsAlone = noise(100);
    double* const channel = bandsAlone.data();
    // The qualified call skips the override in the derived class and runs the bands alone, which
    // gives the reference.
    ReadyBank(kModeDigitalPlus, kBands).EQBank::processDouble(&channel, 100, 1);
    Signal left = noise(100), right = left, third = left;
    // The second pointer is null although two channels are announced; the first must still get its
    // bands. With three channels below, the second gets its bands and the third is left alone.
    ReadyBank(kModeDigitalPlus, kBands).processDouble(std::array<double*, 2>{left.data()}.data(), 100, 2);
    ReadyBank(kModeDigitalPlus, kBands)
        .processDouble(std::array<double*, 3>{nullptr, right.data(), third.data()}.data(), 100, 3);
    EXPECT_EQ(left, bandsAlone);
    EXPECT_EQ(right, bandsAlone);
    EXPECT_EQ(third, noise(100));
}

TEST(Bank, RunsTheModeThatTheBlockBeganWith)
{
    ReadyBank bank(kModeLinearPhase, {});
    EXPECT_EQ(bank.beginBlock(), 4096);
    // The block has already begun in linear phase, so the impulse still comes out 4096 samples
    // late; the new mode holds from the block after.
    bank.setMode(kModeMinimumPhase);
    EXPECT_LT(largestDifference(bank.mono(impulse(kFrames)), impulse(kFrames, 4096)), 1e-6);
    EXPECT_LT(largestDifference(bank.mono(impulse(kFrames)), impulse(kFrames)), 1e-6);
}

TEST(Bank, PlaysOnWithoutAGapThroughRedesignsAtOneLatency)
{
    ReadyBank bank(kModeLinearPhase, {});
    // Without bands the output equals the input, so once this run has filled the delay, a constant
    // 1 turns any gap into a visible difference.
    bank.mono(Signal(kFrames, 1.0));
    for (const EQProcessMode mode : {kModeLinearPhase, kModeAnaloguePhase}) {
        bank.setMode(mode);
        EXPECT_LT(largestDifference(bank.mono(Signal(kFrames, 1.0)), Signal(kFrames, 1.0)), 1e-6);
    }
}

TEST(Bank, StartsFromSilenceInAModeThatItReturnsTo)
{
    for (const auto& [mode, other] : {std::pair{kModeDigital, kModeLinearPhase},
                                      {kModeDigitalPlus, kModeMinimumPhase},
                                      {kModeLinearPhase, kModeDigital},
                                      {kModeMinimumPhase, kModeDigitalPlus}}) {
        ReadyBank bank(mode, kBands);
        bank.mono(noise(kFrames));
        bank.setMode(other);
        bank.mono(Signal(64));
        bank.setMode(mode);
        // Exactly 0: the noise heard before the change of mode must be gone, even though only 64
        // samples were played in between.
        EXPECT_EQ(peak(bank.mono(Signal(kFrames))), 0.0) << "mode " << mode;
    }
}

class InMode : public testing::TestWithParam<EQProcessMode> {
protected:
    ReadyBank bank{GetParam(), kBands};
    // What a bank without any past makes of the default noise; the tests compare with it after
    // feeding the same noise.
    const Signal fromSilence = ReadyBank(GetParam(), kBands).mono(noise(kFrames));
};

TEST_P(InMode, StereoAndFloatSoundAsMonoDoes)
{
    Signal left = noise(kFrames, 2), right = noise(kFrames);
    bank.stereo(left, right);
    // The left channel carries other noise, so a leak between channels would show here.
    EXPECT_LT(largestDifference(right, fromSilence), 1e-12);

    // Without this the tail of the first run would sound into the second. Float samples are
    // rounded, hence the wider tolerance below.
    bank.clearHistory();
    const Signal input = noise(kFrames);
    std::vector<float> floats(input.begin(), input.end()), others(kFrames, 0.5f);
    bank.processFloat(std::array{others.data(), floats.data()}.data(), kFrames, 2);
    EXPECT_LT(largestDifference({floats.begin(), floats.end()}, fromSilence), 1e-5);
}

TEST_P(InMode, SettersAloneChangeNothing)
{
    bank.setOrder(1, 0, EQBank::kAllChannels);
    bank.setBypass(1, 2, EQBank::kAllChannels);
    bank.setFFTSize(FFTEQBank::kDefaultLongLength);
    // No setMode follows the setters, so the old design must still sound, to the bit.
    EXPECT_EQ(bank.mono(noise(kFrames)), fromSilence);
}

TEST_P(InMode, ClearingAndSettingTheRateForgetTheAudioButNotTheDesign)
{
    // The odd length leaves buffers partly filled, so clearing has something to reset.
    bank.mono(noise(5001, 2));
    bank.clearHistory();
    EXPECT_EQ(bank.mono(noise(kFrames)), fromSilence);
    bank.setSampleRate(96000.0f);
    // The new rate alone clears the audio but keeps the 48 kHz design; setMode below brings in the
    // design for 96 kHz.
    EXPECT_EQ(bank.mono(noise(kFrames)), fromSilence);

    bank.setMode(GetParam());
    bank.clearHistory();
    EXPECT_EQ(bank.mono(noise(kFrames)), ReadyBank(GetParam(), kBands, 96000.0f).mono(noise(kFrames)));
}

TEST_P(InMode, ANonFiniteSampleHarmsOnlyItsOwnBlockAndChannel)
{
    for (const double poison : {NAN, INFINITY}) {
        Signal left = noise(64), right = noise(64);
        left[10] = poison;
        bank.stereo(left, right);
        EXPECT_LT(peak(right), 100.0);
        const double after = peak(bank.mono(noise(kFrames)));
        // More than 0.5 shows that the poisoned channel plays again in the next block, and less
        // than 100 that nothing of the bad sample is left in its history.
        EXPECT_TRUE(after > 0.5 && after < 100.0) << after;
    }
}

TEST_P(InMode, ATailNeverTurnsSubnormal)
{
    Signal faint(kFrames);
    // Some four decades above the smallest normal double, so a decaying tail soon reaches the
    // subnormal range.
    faint[0] = 1e-304;
    for (const double sample : bank.mono(faint))
        ASSERT_NE(std::fpclassify(sample), FP_SUBNORMAL);

    // volatile makes the division happen at run time. Half the smallest normal number is
    // subnormal, so it would come out as 0 if the bank had left flushing to zero switched on.
    const volatile double smallest = std::numeric_limits<double>::min();
    EXPECT_GT(smallest / 2.0, 0.0) << "the caller's arithmetic must be left as it was";
}

INSTANTIATE_TEST_SUITE_P(Each, InMode, testing::ValuesIn(kAllModes));

} // namespace
} // namespace kelvanor::test
