/*
 * Checks the fast transforms, the Kaiser window and the partitioned convolver against slow but
 * plain references. naiveBin sums one bin of a transform and directConvolution sums tap by tap,
 * while the window is held against the standard library's Bessel function. Inputs are made again
 * from their length and seed instead of being kept, so noise has to return the same samples for
 * the same arguments.
 */
#include "dsp/KaiserWindow.h"
#include "dsp/Measuring.h"
#include "dsp/PartitionedConvolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kelvanor::test {
namespace {

using std::size_t;

template <typename Value>
Complex naiveBin(const std::vector<Value>& x, size_t k, double sign)
{
    Complex sum;
    // Taking j * k modulo the length keeps the angle within one turn, where it loses no digits:
    // with 8 points, j = 7 and k = 5 give 35 % 8 = 3 eighths.
    for (size_t j = 0; j < x.size(); ++j)
        sum += x[j] * std::polar(1.0, sign * 2.0 * std::numbers::pi * (j * k % x.size()) / x.size());
    return sum;
}

Signal directConvolution(const Signal& x, const Signal& taps)
{
    Signal y(x.size());
    for (size_t j = 0; j < taps.size(); ++j) {
        // A zero tap ends the inner loop at once, which keeps the long, sparse kernel below
        // affordable. Starting at i = j treats the input before its first sample as silence.
        for (size_t i = j; taps[j] != 0.0 && i < x.size(); ++i)
            y[i] += taps[j] * x[i - j];
    }
    return y;
}

Signal convolved(PartitionedConvolver& convolver, Signal signal)
{
    convolver.process<double>(signal.data(), nullptr, static_cast<int>(signal.size()));
    return signal;
}

TEST(FFT, MatchesANaiveDftInBothDirections)
{
    constexpr size_t kLongest = 16384;
    // The inverse uses these longest tables at every size, while the forward transform gets narrow
    // ones of its own size, so both ways of making tables are tried.
    const FftTables tables = makeFftTables(kLongest);
    for (size_t points = 2; points <= kLongest; points *= 2) {
        const Signal parts = noise(2 * points);
        std::vector<Complex> x(points);
        for (size_t j = 0; j < points; ++j)
            x[j] = {parts[2 * j], parts[2 * j + 1]};

        std::vector<Complex> forward = x, inverse = x;
        fftForward(forward, makeFftTables(points, VectorWidth::kNarrow));
        fftInverse(inverse, tables);
        // Up to 128 points every bin is checked. Beyond that the step grows, to 7 at 256 points
        // and 385 at 16384, and stays odd so that odd and even bins both come up.
        for (size_t k = 0; k < points; k += 1 + points / 256 * 6) {
            ASSERT_LT(std::abs(forward[k] - naiveBin(x, k, -1.0)), 1e-10) << k << " of " << points;
            // The reference sum is not divided by the length, so the inverse is expected unscaled
            // too.
            ASSERT_LT(std::abs(inverse[k] - naiveBin(x, k, 1.0)), 1e-10) << k << " of " << points;
        }
    }
}

TEST(FFT, OfRealSamplesPacksTheCosineAndSineSums)
{
    const Signal x = noise(kRealFftSize);
    Signal packed = x;
    FftTables tables;
    realFft8192(std::span<double, kRealFftSize>(packed), tables);

    // Bins 0 and 4096 have no imaginary part for real input, so they share the first pair; bin k
    // from 1 to 4095 lies at 2k and 2k + 1.
    EXPECT_NEAR(packed[0], naiveBin(x, 0, 1.0).real(), 1e-10);
    EXPECT_NEAR(packed[1], naiveBin(x, 4096, 1.0).real(), 1e-10);
    for (const size_t k : {1, 5, 1000, 2047, 2048, 2049, 3333, 4095})
        EXPECT_LT(std::abs(Complex(packed[2 * k], packed[2 * k + 1]) - naiveBin(x, k, 1.0)), 1e-10) << k;
}

TEST(KaiserWindow, MatchesTheExactBesselFunction)
{
    KaiserWindowCache cache;
    // One cache serves the whole list, which repeats an entry, then changes beta alone, then the
    // length alone. A cache that compared just one of them would return a stale window.
    for (const auto& [length, beta] : {std::pair{64, 12.0}, {64, 12.0}, {64, 3.0}, {33, 3.0}}) {
        Signal windowed(length, 2.0);
        applyKaiserWindow(windowed, beta, cache);
        for (int i = 0; i < length; ++i) {
            // t runs from -1 to 1, ends included, so the root's argument is 0 at both edges and
            // not below.
            const double t = 2.0 * i / (length - 1) - 1.0;
            const double wanted =
                std::cyl_bessel_i(0.0, beta * std::sqrt(1.0 - t * t)) / std::cyl_bessel_i(0.0, beta);
            // The tolerance is a millionth of the expected sample, so the tiny values at the edges
            // are held as tightly as the middle.
            ASSERT_NEAR(windowed[i], 2.0 * wanted, 2e-6 * wanted) << i << " of " << length;
        }
    }
}

TEST(Convolver, MatchesDirectConvolutionAtAnyBlockSize)
{
    for (const size_t length : {32, 64, 128, 1024}) {
        const Signal taps = noise(length, 3);
        const int frames = static_cast<int>(3 * length + 50);
        const std::array wanted{directConvolution(noise(frames, 1), taps),
                                directConvolution(noise(frames, 2), taps)};
        PartitionedConvolver convolver(length);
        convolver.setImpulseResponse(taps);

        for (const int block : {1, 7, 16, 45, 512, frames}) {
            Signal left = noise(frames, 1), right = noise(frames, 2);
            // The convolver is used again for the next block size, and old input would ring on
            // into it.
            convolver.reset();
            // One frame goes in singly, so the blocks that follow start off the even boundaries
            // and both entry points share one history.
            convolver.processStereo(left[0], right[0]);
            for (int at = 1; at < frames; at += block)
                convolver.process(&left[at], &right[at], std::min(block, frames - at));
            EXPECT_LT(largestDifference(left, wanted[0]), 1e-12) << length << " taps, block " << block;
            EXPECT_LT(largestDifference(right, wanted[1]), 1e-12) << length << " taps, block " << block;
        }
    }
}

TEST(Convolver, ReachesBothEndsOfEveryPartitionOfTheLongestKernelAtEitherVectorWidth)
{
    Signal taps(FFTEQBank::kMaxLongLength);
    // Marks the first and last tap of each range from size to 2 * size - 1, such as 4 and 7. The
    // kernel length has to be a power of two, or the last range would run past the end.
    for (size_t size = 1; size < taps.size(); size *= 2) {
        taps[size] = 1.0;
        taps[2 * size - 1] = -0.5;
    }
    PartitionedConvolver convolver(taps.size());
    convolver.setImpulseResponse(taps);
    const Signal input = noise(2 * taps.size());
    const Signal output = convolved(convolver, input);
    EXPECT_LT(largestDifference(output, directConvolution(input, taps)), 1e-12);

    PartitionedConvolver narrow(taps.size(), VectorWidth::kNarrow);
    narrow.setImpulseResponse(taps);
    // Vector width may change the speed but not a single bit of the result.
    EXPECT_EQ(largestDifference(convolved(narrow, input), output), 0.0);
}

TEST(Convolver, TakesTheNewestKernelAtOnceAndIsRidOfTheOldWithinItsLength)
{
    constexpr size_t kLength = 256;
    PartitionedConvolver convolver(kLength);
    EXPECT_EQ(peak(convolved(convolver, noise(300))), 0.0);

    convolver.setImpulseResponse(noise(kLength, 5));
    // Replaces a kernel that no sample has met yet. The impulse has to be in force for the very
    // next sample, which therefore comes out unchanged.
    convolver.setImpulseResponse(impulse(kLength));
    double sample = 0.25;
    convolver.processMono(sample);
    EXPECT_EQ(sample, 0.25);

    for (unsigned seed = 6; seed < 10; ++seed) {
        convolver.setImpulseResponse(noise(kLength, seed));
        const Signal output = convolved(convolver, noise(700));
        const Signal wanted = directConvolution(noise(700), noise(kLength, seed));
        // The convolver is not reset between rounds, so the first 256 samples may still hold the
        // old kernel and input. From sample 256 on, the 256 taps reach back no further than this
        // round's input.
        EXPECT_LT(largestDifference({output.begin() + kLength, output.end()},
                                    {wanted.begin() + kLength, wanted.end()}),
                  1e-12);
    }
}

} // namespace
} // namespace kelvanor::test
