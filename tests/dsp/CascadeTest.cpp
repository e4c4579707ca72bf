// Running the sections, whatever designed them.
#include "dsp/DF1Cascade.h"
#include "dsp/Measuring.h"
#include "dsp/SectionChain.h"

#include <gtest/gtest.h>

namespace kelvanor::test {
namespace {

// Compares cascades and two-channel section chains with a plain difference equation or with gains
// worked out by hand. A cascade keeps its state between calls, so successive runs continue one
// ramp, and the order of setters and runs is part of each case. New coefficients are reached over
// a 1000-frame ramp, unless clearHistory() follows them and puts them in force at once. An input
// of ones makes the output of a pure gain the gain itself.
constexpr BiquadCoefficients kSmoothing{0.1, 0.2, 0.1, -1.0, 0.4};

Signal filtered(EQ& filter, Signal signal)
{
    filter.processDouble(signal.data(), static_cast<int>(signal.size()));
    return signal;
}

// The reference starts from silence: frames before the first count as zero. Its terms are summed
// in a fixed order, which matters where results are compared bit for bit.
Signal plainlyFiltered(const BiquadCoefficients& c, const Signal& x)
{
    Signal y(x.size());
    const auto before = [](const Signal& signal, std::size_t i, std::size_t n) {
        return i < n ? 0.0 : signal[i - n];
    };
    for (std::size_t i = 0; i < x.size(); ++i) {
        y[i] = c.b0 * x[i] + c.b1 * before(x, i, 1) + c.b2 * before(x, i, 2) - c.a1 * before(y, i, 1) -
               c.a2 * before(y, i, 2);
    }
    return y;
}

TEST(Cascade, RampsLinearlyFromWhereverItStands)
{
    for (const int block : {1, 100, 300}) {
        DF1Cascade cascade;
        Signal gains(1500, 1.0);
        cascade.setCoefficients({{{.b0 = 2.0}}});
        for (int at = 0; at < 1500; at += block) {
            // Each block size divides 300, so the retarget falls on a block boundary. The first
            // ramp has reached 1.299 at frame 299, and the second starts by repeating that value.
            if (at == 300)
                cascade.setCoefficients({{{.b0 = -1.0}}});
            cascade.processDouble(&gains[at], block);
        }

        Signal wanted(1500, -1.0);
        for (int i = 0; i < 1300; ++i)
            wanted[i] = i < 300 ? 1.0 + i / 1000.0 : 1.299 - 2.299 * (i - 300) / 1000.0;
        EXPECT_LT(largestDifference(gains, wanted), 1e-12) << block;
        EXPECT_EQ(gains[1300], -1.0);
    }
}

TEST(SectionChain, RunsTheDifferenceEquationToTheBitAtAnyLengthWidthAndBlockSize)
{
    constexpr int kFrames = 300;
    for (const VectorWidth width : {VectorWidth::kNarrow, widestVectors()}) {
        for (int count = 0; count <= 13; ++count) {
            std::array signals{noise(kFrames, 1), noise(kFrames, 2)};
            std::array wanted = signals;
            // Sized up front, since the chains keep pointers into it that a reallocation would
            // invalidate.
            std::vector<DF1Section> sections(2 * count);
            std::array<std::vector<DF1Section*>, 2> chains;
            for (int i = 0; i < 2 * count; ++i) {
                sections[i].current = i % 3 == 0 ? kRinging : kSmoothing;
                // Makes each section different, so that a skipped or swapped one shows.
                sections[i].current.b0 += 0.01 * i;
                chains[i % 2].push_back(&sections[i]);
                wanted[i % 2] = plainlyFiltered(sections[i].current, wanted[i % 2]);
            }

            // Blocks grow from 0 to 24 frames, which add up to exactly 300.
            for (int at = 0, block = 0; at < kFrames; at += block++) {
                processChains({chains[0], &signals[0][at]}, {chains[1], &signals[1][at]},
                              std::min(block, kFrames - at), width);
            }
            EXPECT_EQ(signals, wanted) << count << " sections";
        }
    }
}

TEST(Cascade, ChangesItsSlopeOnlyWithNewCoefficientsAndStartsNewSectionsAfresh)
{
    DF1Cascade cascade;
    cascade.setOrder(4);
    cascade.setCoefficients({{{}, kRinging}});
    cascade.clearHistory();
    cascade.setOrder(2);
    // The lower order has no effect yet: the second section still rings.
    EXPECT_EQ(filtered(cascade, noise(100)), plainlyFiltered(kRinging, noise(100)));

    cascade.setCoefficients({});
    // Plays out the ramp; the output is not needed.
    filtered(cascade, noise(DF1Section::kRampFrames));
    EXPECT_EQ(filtered(cascade, noise(2000)), noise(2000));

    cascade.setOrder(4);
    cascade.setCoefficients({{{}, kRinging}});
    DF1Cascade fresh;
    fresh.setCoefficients({kRinging});
    EXPECT_EQ(filtered(cascade, noise(1200)), filtered(fresh, noise(1200)));
}

TEST(Cascade, FadesOutWhenInactiveAndThenLeavesTheSignalAlone)
{
    DF1Cascade cascade;
    cascade.setCoefficients({{{.b0 = 3.0}}});
    cascade.clearHistory();
    cascade.setInactive(1);
    cascade.setIdentity(false);
    // Halfway from 3 to 1: 3 - 2 * 500 / 1000 = 2. The next call goes on at frame 501, with 1.998.
    EXPECT_NEAR(filtered(cascade, Signal(501, 1.0)).back(), 2.0, 1e-12);
    EXPECT_NEAR(filtered(cascade, Signal(501, 1.0)).front(), 1.998, 1e-12);

    // Even the identity would spread this over its neighbours.
    const Signal hostile{INFINITY, 1.0, 1.0};
    EXPECT_EQ(filtered(cascade, hostile), hostile);
}

TEST(Cascade, JumpsToTheIdentityEvenIfAnotherDesignFollowsAtOnce)
{
    DF1Cascade cascade;
    cascade.setCoefficients({{{.b0 = 3.0}}});
    cascade.clearHistory();
    cascade.setIdentity(true);
    cascade.setCoefficients({{{.b0 = 5.0}}});
    // The ramp to 5 starts from 1, not 3: its second frame is 1 + 4 / 1000.
    EXPECT_LT(largestDifference(filtered(cascade, {1.0, 1.0}), {1.0, 1.004}), 1e-12);
}

} // namespace
} // namespace kelvanor::test
