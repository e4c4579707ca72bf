#include "dsp/CorrectionFilter.h"
#include "dsp/Measuring.h"
#include "dsp/PartitionSchedule.h"
#include "dsp/PartitionedConvolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <random>

namespace kelvanor::test {
namespace {

using std::size_t;
using Kind = PartitionSchedule::Step::Kind;

constexpr size_t kRun = PartitionSchedule::kRun;

/// What one turn of a convolver's position does, run by run, as its schedule says.
struct Turn {
    std::vector<double> costs; ///< Of each run.
    size_t longestInProducts =
        0; ///< The most frames in a row at whose start some group is midway through its products.
    /// Of the second turn, where each such stretch starts, modulo the length, and its frames.
    std::vector<std::pair<size_t, size_t>> stretches;
};

Turn simulate(const PartitionSchedule& schedule)
{
    const auto& groups = schedule.getGroups();
    std::vector<std::uint32_t> done(groups.size());
    Turn turn;
    size_t inProducts = 0;
    // Twice round, so that the second turn starts with the first turn's blocks still in hand.
    for (size_t position = 0; position < 2 * schedule.getLength(); position += kRun) {
        const bool midway = std::ranges::any_of(groups, [&](const auto& group) {
            const size_t g = static_cast<size_t>(&group - groups.data());
            return done[g] > group.firstProduct && done[g] < group.endOfProducts;
        });
        if (!midway && inProducts > 0 && position > schedule.getLength() + inProducts)
            turn.stretches.emplace_back((position - inProducts) % schedule.getLength(), inProducts);
        inProducts = midway ? inProducts + kRun : 0;
        turn.longestInProducts = std::max(turn.longestInProducts, inProducts);

        double cost = 0.0;
        for (size_t g = 0; g < groups.size(); ++g) {
            const auto& group = groups[g];
            const size_t run = ((position - group.phase) & (group.size - 1)) / kRun;
            if (run >= group.due.size())
                continue;
            if (run == 0) {
                // The last block's work must be over before this one's starts.
                EXPECT_EQ(done[g] % group.steps.size(), 0u) << group.size << " at " << position;
                done[g] = 0;
            }
            for (; done[g] < group.due[run]; ++done[g])
                cost += group.steps[done[g]].cost;
            // What the block adds is first heard this many frames after it ends.
            if (done[g] < group.steps.size()) {
                EXPECT_LE(run * kRun + kRun, group.slack()) << group.size << " at " << position;
            }
        }
        if (position >= schedule.getLength())
            turn.costs.push_back(cost);
    }
    return turn;
}

TEST(PartitionSchedule, CoversTheKernelOnceAndFinishesEachBlockBeforeItIsHeard)
{
    for (size_t length = 32; length <= FFTEQBank::kMaxLongLength; length *= 2) {
        SCOPED_TRACE(length);
        const PartitionSchedule schedule(length);
        size_t tap = PartitionSchedule::kDirectTaps, bins = 0;
        for (const auto& group : schedule.getGroups()) {
            EXPECT_EQ(group.firstTap, tap);
            EXPECT_EQ(group.spectra, bins);
            tap += group.size * group.count;
            bins += group.bins * group.count;
            // Gathered, transformed with the products, transformed back and added, in that order.
            EXPECT_TRUE(std::ranges::is_sorted(group.steps, {}, [](const auto& step) { return step.kind; }));
            EXPECT_LT(group.firstProduct, group.endOfProducts);
            EXPECT_TRUE(std::ranges::is_sorted(group.due));
            EXPECT_EQ(group.due.back(), group.steps.size());
        }
        EXPECT_EQ(tap, length);
        EXPECT_EQ(schedule.spectrumBins(), bins);
        simulate(schedule);
    }
}

double transformCost(size_t points, FftPieces::Direction direction)
{
    const FftPieces pieces(points, direction);
    double cost = 0.0;
    for (size_t i = 0; i < pieces.size(); ++i)
        cost += pieces.cost(i);
    return cost;
}

TEST(PartitionSchedule, CostsNoRunMuchMoreThanTheLongestPartitionDoneWholeAndKeepsAKernelWaitingBriefly)
{
    // What the longest partition done at once costs: the two transforms of 4096 points, and a little more
    // for its products and the rest of its run.
    const double whole = 2.0 * (transformCost(4096, FftPieces::Direction::kForward) +
                                transformCost(4096, FftPieces::Direction::kInverse));
    for (const size_t length : {2048, 8192, 32768, 131072}) {
        SCOPED_TRACE(length);
        const Turn turn = simulate(PartitionSchedule(length));
        double mean = 0.0;
        for (const double cost : turn.costs)
            mean += cost / static_cast<double>(turn.costs.size());
        // With one partition of each size up to half the length, the largest two transforms in a single run
        // would cost five times this at 32768 taps, and 24 times at 131072.
        const double worst = std::ranges::max(turn.costs);
        EXPECT_LT(worst, whole + 4.0 * mean) << worst / whole << " " << mean / whole;
        EXPECT_LT(turn.longestInProducts, length / 16) << turn.longestInProducts;
    }
}

/// Outputs `from` to before `to` of the convolution, with all input before the first frame taken as zero.
Signal directWindow(const Signal& x, const Signal& taps, size_t from, size_t to)
{
    Signal y(to - from);
    for (size_t m = from; m < to; ++m) {
        for (size_t j = 0; j < taps.size() && j <= m; ++j)
            y[m - from] += taps[j] * x[m - j];
    }
    return y;
}

/// Blocks of one size, or of random sizes up to 2000 if `frames` is 0.
void convolve(PartitionedConvolver& convolver, Signal& left, Signal* right, size_t frames, unsigned seed)
{
    std::mt19937 random(seed);
    for (size_t at = 0; at < left.size();) {
        const size_t block = std::min(left.size() - at, frames ? frames : random() % 2000 + 1);
        convolver.process(&left[at], right ? &(*right)[at] : nullptr, static_cast<int>(block));
        at += block;
    }
}

TEST(Convolver, MatchesDirectConvolutionAtEveryLengthAndBlockSizeAcrossSwapsAndResets)
{
    // Kernels that end at, just before and just after each length of partition, and some that end nowhere in
    // particular; each runs in the shortest convolver that holds it.
    const std::vector<size_t> kernels{32,    33,    63,    64,    65,    127,    128,   129,
                                      255,   256,   257,   511,   513,   1000,   1024,  1025,
                                      2047,  2049,  3001,  4096,  4097,  8191,   8193,  16384,
                                      16385, 32767, 32769, 65535, 65537, 131071, 131072};
    const std::array<size_t, 5> blocks{1, 3, 64, 1023, 0};
    for (size_t k = 0; k < kernels.size(); ++k) {
        const size_t length = std::bit_ceil(kernels[k]);
        SCOPED_TRACE(testing::Message() << kernels[k] << " taps of " << length);
        PartitionedConvolver convolver(length);
        // Every second turn, the new kernel goes in while the old still plays, and is alone from a whole
        // length on (and the little a kernel may wait for a long partition's products).
        for (unsigned turn = 0; turn < (length <= 8192 ? blocks.size() : 2); ++turn) {
            const size_t block = blocks[(k + turn) % blocks.size()];
            const bool reset = turn % 2 == 0;
            Signal taps = noise(kernels[k], 10 * turn + k);
            taps.resize(length);
            convolver.setImpulseResponse(taps);
            if (reset)
                convolver.reset();
            else
                convolve(convolver, *std::make_unique<Signal>(noise(300, 99)), nullptr, 7, 0);

            const size_t frames = length + length / 2 + 600, settled = reset ? 0 : length + length / 16;
            Signal left = noise(frames, turn + 1), right = noise(frames, turn + 2), mono = left;
            const Signal inputs[] = {left, right};
            convolve(convolver, left, &right, block, turn);
            const std::array<size_t, 3> windows{
                settled, std::max(settled, length - std::min<size_t>(length, 75)), frames - 150};
            for (const size_t from : windows) {
                const Signal wanted = directWindow(inputs[0], taps, from, from + 150);
                const Signal got(left.begin() + from, left.begin() + from + 150);
                EXPECT_LT(largestDifference(got, wanted), 1e-12 * peak(wanted))
                    << "block " << block << " at " << from;
                const Signal wantedRight = directWindow(inputs[1], taps, from, from + 150);
                const Signal gotRight(right.begin() + from, right.begin() + from + 150);
                EXPECT_LT(largestDifference(gotRight, wantedRight), 1e-12 * peak(wantedRight))
                    << "right, at " << from;
            }
            if (turn > 0)
                continue;
            // One channel alone is the left of a stereo pair with a silent right.
            convolver.reset();
            convolve(convolver, mono, nullptr, block, turn);
            for (const size_t from : windows) {
                const Signal wanted = directWindow(inputs[0], taps, from, from + 150);
                const Signal got(mono.begin() + from, mono.begin() + from + 150);
                EXPECT_LT(largestDifference(got, wanted), 1e-12 * peak(wanted)) << "mono, at " << from;
            }
        }
    }
}

// A kernel that waits for a long partition's products is taken as soon as they are done, and not only at the
// start of a block, which can come a whole block after.
TEST(Convolver, ANewKernelWaitsNoLongerThanTheProductsThatItMustNotSplit)
{
    constexpr size_t kLength = 32768;
    constexpr size_t kBlock = 1000;
    const size_t products = simulate(PartitionSchedule(kLength)).longestInProducts;
    Signal before(kLength), after(kLength);
    before[0] = 1;
    after[0] = 2;
    const Signal input = noise(2 * kLength, 5);
    size_t longest = 0;
    // Published before each block of a turn, so that it meets every stage of the schedule.
    for (size_t published = (kLength / kBlock + 1) * kBlock; published < 2 * kLength - 4 * kBlock;
         published += kBlock) {
        PartitionedConvolver convolver(kLength);
        convolver.setImpulseResponse(before);
        Signal output = input;
        for (size_t at = 0; at < output.size(); at += kBlock) {
            if (at == published)
                convolver.setImpulseResponse(after);
            convolver.process(&output[at], static_cast<double*>(nullptr),
                              static_cast<int>(std::min(kBlock, output.size() - at)));
        }
        size_t taken = published;
        while (taken < output.size() && output[taken] == input[taken])
            ++taken;
        longest = std::max(longest, taken - published);
    }
    EXPECT_GT(longest, 0u) << "no kernel waited, so this shows nothing";
    EXPECT_LE(longest, products + 2 * kRun) << products;
}

// Published just after the take at the run before a stretch of products, a kernel waits out the stretch and
// is taken at the first run after it: at worst 399 frames at 32768 taps and 1647 at 131072.
TEST(Convolver, ANewKernelWaitsOutTheProductsUnderWayAndTheRestOfItsRun)
{
    struct Case {
        size_t length;
        size_t longest;
    };
    for (const auto [length, longest] : {Case{32768, 399}, Case{131072, 1647}}) {
        SCOPED_TRACE(length);
        const Turn turn = simulate(PartitionSchedule(length));
        ASSERT_FALSE(turn.stretches.empty());
        std::vector<size_t> due;
        for (const auto& [from, count] : turn.stretches)
            due.push_back(length + from - kRun + 1);
        std::ranges::sort(due);

        // Each kernel is one tap, a gain one more than the last.
        PartitionedConvolver convolver(length);
        Signal taps(length);
        taps[0] = 1.0;
        convolver.setImpulseResponse(taps);
        const Signal input = noise(2 * length + 2 * longest, 4);
        Signal output = input;
        for (size_t at = 0, next = 0; at < output.size();) {
            if (next < due.size() && at == due[next]) {
                taps[0] = static_cast<double>(++next + 1);
                convolver.setImpulseResponse(taps);
            }
            const size_t end = std::min(output.size(), next < due.size() ? due[next] : output.size());
            const size_t count = std::min<size_t>(end - at, 1000);
            convolver.process(&output[at], static_cast<double*>(nullptr), static_cast<int>(count));
            at += count;
        }
        size_t waited = 0;
        for (size_t k = 0; k < due.size(); ++k) {
            size_t taken = due[k];
            while (taken < output.size() && output[taken] != static_cast<double>(k + 2) * input[taken])
                ++taken;
            const auto stretch = std::ranges::find(turn.stretches, due[k] - length + kRun - 1,
                                                   [](const auto& s) { return s.first; });
            EXPECT_EQ(taken - due[k], stretch->second + kRun - 1) << "published at " << due[k];
            waited = std::max(waited, taken - due[k]);
        }
        EXPECT_EQ(waited, longest);
    }
}

// Kernels that come faster than the products take, several at once and several before the first block, are
// each taken whole or not at all. With impulses a length apart, each output is one tap of the kernel that
// the impulse's block met in that partition, which shows which kernel it was.
TEST(Convolver, ConvolvesEachBlockOfAPartitionWithOneKernelAndTakesTheNewestInTurn)
{
    struct Case {
        size_t length;
        size_t block; ///< 0 for random sizes.
    };
    for (const auto [length, block] : {Case{8192, 1}, Case{8192, 0}, Case{32768, 64}, Case{32768, 0},
                                       Case{131072, 1000}, Case{131072, 0}}) {
        SCOPED_TRACE(testing::Message() << length << " taps, blocks of " << block);
        const auto seed = static_cast<unsigned>(length + block);
        std::mt19937 random(seed);
        const auto upTo = [&](size_t most) { return static_cast<size_t>(random() % (most + 1)); };
        const Turn turn = simulate(PartitionSchedule(length));
        const size_t wait = turn.longestInProducts + 2 * kRun;

        // Each channel has three impulses, each a length or more after the last; the right's fall between.
        std::array<std::vector<size_t>, 2> impulses;
        for (size_t at = upTo(length / 4); impulses[0].size() < 3; at += length + upTo(length / 4)) {
            impulses[0].push_back(at);
            impulses[1].push_back(at + length / 2);
        }
        const size_t frames = impulses[1].back() + length;
        std::array<Signal, 2> output{Signal(frames), Signal(frames)};
        for (size_t c = 0; c < 2; ++c) {
            for (const size_t at : impulses[c])
                output[c][at] = 1.0;
        }

        // Bursts of three, at the start, at random frames and within each of the longer stretches of
        // products, up to a wait before the last impulses.
        std::vector<size_t> bursts{0};
        for (size_t start = 0; start < frames; start += length) {
            bursts.push_back(start + upTo(length - 1));
            for (const auto& [from, count] : turn.stretches) {
                if (2 * count >= turn.longestInProducts)
                    bursts.push_back(start + from + upTo(count) - std::min(upTo(kRun), start + from));
            }
        }
        std::vector<size_t> due;
        for (size_t at : bursts) {
            for (size_t k = 0; k < 3 && at + wait < impulses[0].back(); ++k, at += upTo(wait / 2))
                due.push_back(at);
        }
        std::ranges::sort(due);

        PartitionedConvolver convolver(length);
        std::vector<Signal> kernels;
        std::vector<size_t> published; ///< The frame at which each kernel went in.
        for (size_t at = 0; at < frames;) {
            for (; kernels.size() < due.size() && due[kernels.size()] <= at; published.push_back(at)) {
                kernels.push_back(noise(length, seed + static_cast<unsigned>(kernels.size())));
                convolver.setImpulseResponse(kernels.back());
            }
            size_t count = std::min(frames - at, block ? block : 1 + upTo(1999));
            if (kernels.size() < due.size())
                count = std::min(count, std::max<size_t>(due[kernels.size()] - at, 1));
            convolver.process(&output[0][at], &output[1][at], static_cast<int>(count));
            at += count;
        }

        for (size_t c = 0; c < 2; ++c) {
            SCOPED_TRACE(c == 0 ? "left" : "right");
            size_t newest = 0; ///< Of the kernels met by earlier impulses.
            for (const size_t at : impulses[c]) {
                // What kernel it must meet at least: the newest already in, or published a wait before.
                size_t least = newest;
                while (least + 1 < kernels.size() && published[least + 1] + wait <= at)
                    ++least;
                size_t direct = 0;
                for (size_t tap = 0; tap < length; ++tap) {
                    const double got = output[c][at + tap];
                    size_t k = 0;
                    // The convolution is exact to some 1e-14, far closer than two random kernels come.
                    while (k < kernels.size() && !(std::abs(got - kernels[k][tap]) < 1e-12))
                        ++k;
                    if (k == kernels.size()) {
                        std::vector<double> taps;
                        size_t last = least;
                        for (; last < kernels.size() && published[last] <= at + tap; ++last)
                            taps.push_back(kernels[last][tap]);
                        FAIL() << "frame " << at + tap << ", tap " << tap << " of the impulse at " << at
                               << ": " << got << ", where kernels " << least << " to " << last - 1 << " have "
                               << testing::PrintToString(taps);
                    }
                    ASSERT_LE(published[k], at + tap)
                        << "kernel " << k << " heard before it came, tap " << tap;
                    ASSERT_GE(k, least) << "impulse at " << at << ", tap " << tap << ": kernel " << k
                                        << ", published at " << published[k] << ", where kernel " << least
                                        << " was published at " << published[least];
                    // The direct taps are heard as they are taken.
                    if (tap < PartitionSchedule::kDirectTaps) {
                        ASSERT_GE(k, direct) << "impulse at " << at << ", tap " << tap;
                        direct = k;
                    }
                    newest = std::max(newest, k);
                }
            }
            EXPECT_EQ(newest, kernels.size() - 1) << "the newest kernel is not the last heard";
            // Between the impulses, nothing.
            for (size_t i = 0, next = 0; i < frames; ++i) {
                if (next < impulses[c].size() && i == impulses[c][next]) {
                    i += length - 1;
                    ++next;
                } else {
                    ASSERT_LT(std::abs(output[c][i]), 1e-9) << i;
                }
            }
        }
    }
}

TEST(CorrectionFilter, ConvolvesDirectlyAndFadesEachNewKernelInWithoutAStep)
{
    constexpr std::size_t kTaps = CorrectionFilter::kLength;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(-1.0, 1.0);
    std::array<std::vector<double>, 3> kernels;
    for (std::vector<double>& kernel : kernels) {
        kernel.resize(kTaps);
        for (double& tap : kernel)
            tap = spread(random);
    }
    const Signal input = noise(9000, 3);
    // Of the input from frame `from` on, as after a reset.
    const auto convolved = [&](const std::vector<double>& kernel, std::size_t i, std::size_t from = 0) {
        double sum = 0.0;
        for (std::size_t k = 0; k < kTaps && k + from <= i; ++k)
            sum += kernel[k] * input[i - k];
        return sum;
    };
    constexpr int kFade = CorrectionFilter::kFadeFrames;
    const auto fade = [](double from, double to, std::size_t frames) {
        return from + std::min(static_cast<double>(frames) / kFade, 1.0) * (to - from);
    };

    // The unit tap passes the input through, and keeps its history for the first kernel, which fades in from
    // it over the bands' glide. The second fades in from the first; the third, coming halfway, fades in from
    // the second while the second goes on fading in, and offered again it changes nothing. The unit tap fades
    // back in, and from the next block on passes the input through again. A kernel after a reset is taken
    // whole. Kernels that come faster than their fades can run still end on the last.
    for (const VectorWidth width : {VectorWidth::kNarrow, widestVectors()}) {
        CorrectionFilter filter(width);
        Signal output;
        const auto play = [&](std::size_t frames) {
            Signal block(input.begin() + static_cast<std::ptrdiff_t>(output.size()),
                         input.begin() + static_cast<std::ptrdiff_t>(output.size() + frames));
            filter.process(block.data(), static_cast<double*>(nullptr), static_cast<int>(frames));
            output.insert(output.end(), block.begin(), block.end());
        };
        play(300);
        filter.setImpulseResponse(kernels[0]);
        play(1000);
        filter.setImpulseResponse(kernels[1]);
        play(500);
        filter.setImpulseResponse(kernels[2]);
        play(500);
        filter.setImpulseResponse(kernels[2]);
        play(1500);
        filter.setImpulseResponse(CorrectionFilter::kUnitTap);
        play(1000);
        play(500);
        filter.reset();
        filter.setImpulseResponse(kernels[1]);
        play(700);
        for (int i = 0; i < 6; ++i) {
            filter.setImpulseResponse(kernels[i % 3]);
            play(50);
        }
        play(2700);

        for (std::size_t i = 0; i < output.size(); ++i) {
            const auto c = [&](int kernel) { return convolved(kernels[kernel], i); };
            double wanted = input[i];
            if (i >= 300 && i < 1300) {
                wanted = fade(input[i], c(0), i - 300);
            } else if (i >= 1300 && i < 1800) {
                wanted = fade(c(0), c(1), i - 1300);
            } else if (i >= 1800 && i < 3800) {
                wanted = fade(c(0), c(1), i - 1300) + fade(0.0, c(2) - c(1), i - 1800);
            } else if (i >= 3800 && i < 4800) {
                wanted = fade(c(2), input[i], i - 3800);
            } else if (i >= 5300 && i < 6000) {
                wanted = convolved(kernels[1], i, 5300);
            } else if (i >= 6000) {
                if (i < 7250)
                    continue;
                wanted = convolved(kernels[2], i);
            }
            if (i < 300 || (i >= 4800 && i < 5300))
                ASSERT_EQ(output[i], wanted) << i;
            else
                ASSERT_NEAR(output[i], wanted, 1e-12) << i;
        }
    }
}

} // namespace
} // namespace kelvanor::test
