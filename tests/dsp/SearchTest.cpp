// The searches that designs are chosen by: linear programs, and the whole magnitude of one or two sections.
#include "dsp/LinearProgram.h"
#include "dsp/MagnitudeMinimax.h"
#include "dsp/Measuring.h"
#include "dsp/StartDesigns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace kelvanor::test {
namespace {

using std::numbers::pi;

struct Problem {
    int unknowns;
    std::vector<std::vector<double>> rows;
    std::vector<double> bounds;
    std::vector<double> objective;
};

/// Bounded by a box, with random rows that cut into it, some of them tight at the origin.
Problem randomProblem(std::mt19937& random, int unknowns, int rowCount)
{
    std::normal_distribution<double> normal;
    Problem p{unknowns, {}, {}, std::vector<double>(unknowns)};
    for (double& c : p.objective)
        c = normal(random);
    for (int j = 0; j < unknowns; ++j) {
        for (const double side : {1.0, -1.0}) {
            std::vector<double> row(unknowns, 0.0);
            row[j] = side;
            p.rows.push_back(row);
            p.bounds.push_back(10.0);
        }
    }
    for (int i = 0; i < rowCount; ++i) {
        std::vector<double> row(unknowns);
        for (double& a : row)
            a = normal(random);
        p.rows.push_back(row);
        p.bounds.push_back(i % 5 == 0 ? 0.0 : std::abs(normal(random)));
    }
    return p;
}

/// The best of all vertices, each where `unknowns` of the rows hold as equations, found by trying every
/// choice of them.
double bestVertex(const Problem& p)
{
    const int m = static_cast<int>(p.rows.size());
    double best = -INFINITY;
    std::vector<int> choice(p.unknowns);
    const auto tryChoice = [&] {
        std::vector<std::vector<double>> a(p.unknowns, std::vector<double>(p.unknowns + 1));
        for (int r = 0; r < p.unknowns; ++r) {
            for (int j = 0; j < p.unknowns; ++j)
                a[r][j] = p.rows[choice[r]][j];
            a[r][p.unknowns] = p.bounds[choice[r]];
        }
        for (int col = 0; col < p.unknowns; ++col) {
            int pivot = col;
            for (int r = col; r < p.unknowns; ++r) {
                if (std::abs(a[r][col]) > std::abs(a[pivot][col]))
                    pivot = r;
            }
            if (std::abs(a[pivot][col]) < 1e-9)
                return;
            std::swap(a[pivot], a[col]);
            for (int r = 0; r < p.unknowns; ++r) {
                const double f = a[r][col] / a[col][col];
                for (int k = col; r != col && k <= p.unknowns; ++k)
                    a[r][k] -= f * a[col][k];
            }
        }
        std::vector<double> x(p.unknowns);
        for (int j = 0; j < p.unknowns; ++j)
            x[j] = a[j][p.unknowns] / a[j][j];
        for (int i = 0; i < m; ++i) {
            double sum = 0.0;
            for (int j = 0; j < p.unknowns; ++j)
                sum += p.rows[i][j] * x[j];
            if (sum > p.bounds[i] + 1e-7)
                return;
        }
        double value = 0.0;
        for (int j = 0; j < p.unknowns; ++j)
            value += p.objective[j] * x[j];
        best = std::max(best, value);
    };
    const auto next = [&](auto&& self, int depth, int from) -> void {
        if (depth == p.unknowns) {
            tryChoice();
            return;
        }
        for (int i = from; i < m; ++i) {
            choice[depth] = i;
            self(self, depth + 1, i + 1);
        }
    };
    next(next, 0, 0);
    return best;
}

/// Small enough to try every vertex, and large enough that the program starts from a share of its rows.
TEST(LinearProgram, FindsTheBestVertexWhereverItStarts)
{
    std::mt19937 random(7);
    for (int trial = 0; trial < 60; ++trial) {
        const int unknowns = 2 + trial % 3;
        const Problem p = randomProblem(random, unknowns, 24 + trial % 7);
        LinearProgram program(unknowns);
        for (std::size_t i = 0; i < p.rows.size(); ++i) {
            if (i < 2 * static_cast<std::size_t>(unknowns))
                program.addStandingRow(p.rows[i], p.bounds[i]);
            else
                program.addRow(p.rows[i], p.bounds[i]);
        }
        const double wanted = bestVertex(p);
        const std::vector<double> origin(unknowns, 0.0);
        for (const std::span<const double> near :
             {std::span<const double>{}, std::span<const double>(origin)}) {
            const std::optional<std::vector<double>> x = program.maximise(p.objective, near);
            ASSERT_TRUE(x) << "trial " << trial;
            double value = 0.0;
            for (int j = 0; j < unknowns; ++j)
                value += p.objective[j] * (*x)[j];
            EXPECT_NEAR(value, wanted, 1e-7 * (1.0 + std::abs(wanted))) << "trial " << trial;
        }
    }
}

TEST(LinearProgram, TellsOfRowsThatCannotAllHold)
{
    LinearProgram program(2);
    program.addRow(std::vector{1.0, 0.0}, 1.0);
    program.addRow(std::vector{-1.0, 0.0}, -2.0); // x >= 2
    program.addRow(std::vector{0.0, 1.0}, 1.0);
    program.addRow(std::vector{0.0, -1.0}, 1.0);
    EXPECT_FALSE(program.maximise(std::vector{1.0, 1.0}));
}

/// From 20 Hz to 20 kHz, where the target is above -12 dB.
double worstMissInDecibels(const SectionGoal& goal, std::span<const BiquadCoefficients> sections, int share)
{
    double worst = 0.0;
    for (double hz = 20.0; hz <= 20000.0; hz *= 1.001) {
        const double w = 2.0 * pi * hz / goal.sampleRate;
        double gain = 1.0;
        for (const BiquadCoefficients& section : sections)
            gain *= section.gainAt(w);
        const double wanted = 20.0 * share * std::log10(goal.magnitudeAt(w));
        if (wanted > -12.0)
            worst = std::max(worst, std::abs(20.0 * std::log10(gain) - wanted));
    }
    return worst;
}

/// The goal of a band's first section, as the designs set it.
SectionGoal goalOf(BandSettings settings, double rate)
{
    const double hz = settings.frequency;
    settings.frequency = static_cast<float>(2.0 * pi * hz);
    return {analogPrototype(settings)[0], hz, rate, settings.isPassFilter() ? settings.order / 2 : 1};
}

/// The closed-form start of this resonant shelf near the top is some 15 dB off; the best one section can do
/// is 0.49 dB, found by bisection over linear programs on a grid ten times as dense.
TEST(MagnitudeMinimax, ReachesTheBestSectionFromAStartFarOff)
{
    BandSettings shelf = band(kEQLowShelf, 7161.0f, -18.0f, 6.0f);
    const SectionGoal goal = goalOf(shelf, 44100.0);
    const BiquadCoefficients start = bilinearTransform(goal.prototype, goal.sampleRate, goal.frequency);
    ASSERT_GT(worstMissInDecibels(goal, std::array{start}, 1), 10.0);
    const auto fit = MagnitudeMinimax(goal, 1).fitted(std::array{start});
    ASSERT_TRUE(fit);
    ASSERT_EQ(fit->size(), 1u);
    EXPECT_TRUE(fit->front().isStable());
    EXPECT_LT(worstMissInDecibels(goal, *fit, 1), 0.55);
}

/// A 48 dB high-pass with a resonance of 20 at 17 kHz, as two unlike sections twice, misses by less than the
/// 2 dB that Digital may; four alike sections, even with the last refitted, miss by 2.2 dB. Its pair keeps
/// two zeros at DC, and both sections are stable.
TEST(MagnitudeMinimax, FitsAPairWhereAlikeSectionsFallShort)
{
    const SectionGoal goal = goalOf(band(kEQHighPass, 17000.0f, 0.0f, 20.0f, 8), 44100.0);
    const BiquadCoefficients alike = bilinearTransform(goal.prototype, goal.sampleRate, goal.frequency);
    const auto pair = MagnitudeMinimax(goal, 2).fitted(std::array{alike});
    ASSERT_TRUE(pair);
    ASSERT_EQ(pair->size(), 2u);
    double atDc = 1.0;
    for (const BiquadCoefficients& section : *pair) {
        EXPECT_TRUE(section.isStable());
        atDc *= std::abs(section.b0 + section.b1 + section.b2) / std::abs(section.b0);
    }
    EXPECT_LT(atDc, 1e-12);
    const std::array band{(*pair)[0], (*pair)[1], (*pair)[0], (*pair)[1]};
    EXPECT_LT(worstMissInDecibels(goal, band, 4), 1.9);
}

} // namespace
} // namespace kelvanor::test
