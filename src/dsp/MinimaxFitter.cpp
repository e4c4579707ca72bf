#include "dsp/MinimaxFitter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace kelvanor {

namespace {

constexpr int kSpreadPoints = 120;
constexpr int kResonancePoints = 40; ///< About each resonance of the prototype, on either side of it.

/// Of the error's powers, the halves; each is the square of the one before.
constexpr int kHalfPowers = 6;
constexpr int kStepsEachPower = 6;
/// A fit beside other sections starts from one of them, which is close to its best: at the 16th power. A
/// start from the search for the whole magnitude is closer still: at the 32nd.
constexpr int kFirstHalfPowerBesideOthers = 3;
constexpr int kFirstHalfPowerNearBest = 4;
constexpr int kMostTrials = 8;         ///< Of ever more damped steps, before a power is given up.
constexpr double kSmallestGain = 1e-3; ///< Of one step in the objective, relative, that is worth another.
constexpr double kNegligible = 1e-12;  ///< Of a weight, where the worst miss has 1: it is left out.

using Matrix = std::array<std::array<double, 5>, 5>;

constexpr double square(double x)
{
    return x * x;
}

/// ln x for a normal, finite, positive x, within a few units in the last place; as plain arithmetic, the
/// compiler can run it on vectors.
double logOf(double x)
{
    constexpr double kLn2 = std::numbers::ln2;
    constexpr int kMantissaBits = 52;
    constexpr std::uint64_t kMantissa = (std::uint64_t{1} << kMantissaBits) - 1;
    const auto bits = std::bit_cast<std::uint64_t>(x);
    double exponent = static_cast<double>(static_cast<std::int64_t>(bits >> kMantissaBits) - 1023);
    double m = std::bit_cast<double>((bits & kMantissa) | std::bit_cast<std::uint64_t>(1.0));
    const bool high = m > std::numbers::sqrt2;
    m = high ? 0.5 * m : m;
    exponent += high ? 1.0 : 0.0;
    // ln m = 2 atanh s, by its series; |s| < 0.172, so s^19 is below the last place.
    const double t = (m - 1.0) / (m + 1.0);
    const double t2 = t * t;
    double series = 1.0 / 17.0;
    for (const double k : {15.0, 13.0, 11.0, 9.0, 7.0, 5.0, 3.0, 1.0})
        series = 1.0 / k + t2 * series;
    return exponent * kLn2 + 2.0 * t * series;
}

/// x^(2^n)
double raised(double x, int n)
{
    for (int i = 0; i < n; ++i)
        x *= x;
    return x;
}

/// x^(2^n - 1)
double raisedLessOne(double x, int n)
{
    double product = 1.0;
    for (int i = 0; i < n; ++i, x *= x)
        product *= x;
    return product;
}

/// Solves `a` x = `b` for a symmetric positive definite `a`, by Cholesky; false if it is not.
bool solve(Matrix a, std::array<double, 5>& b)
{
    constexpr int n = 5;
    for (int j = 0; j < n; ++j) {
        for (int k = 0; k < j; ++k)
            a[j][j] -= square(a[j][k]);
        if (!(a[j][j] > 0.0))
            return false;
        a[j][j] = std::sqrt(a[j][j]);
        for (int i = j + 1; i < n; ++i) {
            for (int k = 0; k < j; ++k)
                a[i][j] -= a[i][k] * a[j][k];
            a[i][j] /= a[j][j];
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < i; ++k)
            b[i] -= a[i][k] * b[k];
        b[i] /= a[i][i];
    }
    for (int i = n - 1; i >= 0; --i) {
        for (int k = i + 1; k < n; ++k)
            b[i] -= a[k][i] * b[k];
        b[i] /= a[i][i];
    }
    return true;
}

} // namespace

MinimaxFitter::MinimaxFitter(const SectionGoal& goal) : goal(goal)
{
    addPoints();
}

MinimaxFitter::MinimaxFitter(const SectionGoal& goal, std::span<const BiquadCoefficients> others)
    : goal(goal), together(goal.count), others(others)
{
    addPoints();
}

void MinimaxFitter::addPoints()
{
    floor2 = integerPower(square(goal.floor()), together);
    goal.forEachGridPoint(kSpreadPoints, kResonancePoints, [this](double w) { addPoint(w); });
}

void MinimaxFitter::addPoint(double w)
{
    double others2 = 1.0;
    for (const BiquadCoefficients& section : others)
        others2 *= square(section.gainAt(w));
    points[count++] = {std::cos(w),
                       std::cos(2.0 * w),
                       std::sin(w),
                       std::sin(2.0 * w),
                       0.5 * std::log(integerPower(square(goal.magnitudeAt(w)), together) + floor2),
                       floor2,
                       goal.importance(w) / together,
                       others2,
                       goal.importance(w) == 1.0 ? INFINITY : SectionGoal::kLeeway * together / goal.count,
                       1.0 / together};
}

bool MinimaxFitter::residuals(const Parameters& x, Residuals& r) const
{
    const double gain2 = std::exp(2.0 * x[0]);
    bool finite = true;
    for (int i = 0; i < count; ++i) {
        const Point& p = points[i];
        const double n2 = square(p.cos2w + x[1] * p.cosw + x[2]) + square(p.sin2w + x[1] * p.sinw);
        const double d2 = square(p.cos2w + x[3] * p.cosw + x[4]) + square(p.sin2w + x[3] * p.sinw);
        const double band2 = gain2 * n2 / d2 * p.others2 + p.floor2;
        finite = finite && band2 >= std::numeric_limits<double>::min() &&
                 band2 <= std::numeric_limits<double>::max();
        r[i] = band2;
    }
    if (!finite)
        return false;
    for (int i = 0; i < count; ++i) {
        const Point& p = points[i];
        const double error = 0.5 * logOf(r[i]) - p.target;
        r[i] = error <= p.leeway ? p.importance * error
                                 : p.importance * p.leeway + p.beyond * (error - p.leeway);
    }
    return true;
}

MinimaxFitter::Parameters MinimaxFitter::parametersOf(const BiquadCoefficients& section)
{
    const BiquadCoefficients& c = section;
    return {std::log(std::abs(c.b0)), c.b1 / c.b0, c.b2 / c.b0, c.a1, c.a2};
}

double MinimaxFitter::worstOf(const Residuals& values) const
{
    double worst = 0.0;
    for (int i = 0; i < count; ++i)
        worst = std::max(worst, std::abs(values[i]));
    return worst;
}

double MinimaxFitter::worstMiss(const BiquadCoefficients& section) const
{
    Residuals r;
    return section.b0 != 0.0 && residuals(parametersOf(section), r) ? worstOf(r) : INFINITY;
}

BiquadCoefficients MinimaxFitter::refined(const BiquadCoefficients& start, bool nearBest) const
{
    Parameters x = parametersOf(start);
    Residuals r;
    if (start.b0 == 0.0 || !residuals(x, r))
        return start;

    const auto toSection = [&start](const Parameters& p) {
        const double g = std::copysign(std::exp(p[0]), start.b0);
        return BiquadCoefficients{g, g * p[1], g * p[2], p[3], p[4]};
    };

    Parameters best = x;
    double bestWorst = worstOf(r);
    Residuals trial{};
    const int first = nearBest ? kFirstHalfPowerNearBest : others.empty() ? 0 : kFirstHalfPowerBesideOthers;
    for (int doublings = first; doublings < kHalfPowers; ++doublings) {
        // The sum of (r / scale)^power. The weights of Gauss-Newton are the power less two of the same.
        const double power = 2.0 * (1 << doublings);
        const double scale = 1.0 / std::max(worstOf(r), 1e-12);
        const auto objective = [&](const Residuals& values) {
            double sum = 0.0;
            for (int i = 0; i < count; ++i)
                sum += raised(square(values[i] * scale), doublings);
            return sum;
        };
        double current = objective(r);
        double damping = 1e-3;
        for (int step = 0; step < kStepsEachPower; ++step) {
            // The Gauss-Newton model of the p-th powers, about x.
            Matrix curvature{};
            std::array<double, 5> slope{};
            const double gain2 = std::exp(2.0 * x[0]);
            for (int i = 0; i < count; ++i) {
                // At a high power, all but the worst misses count for nothing.
                const double weight = raisedLessOne(square(r[i] * scale), doublings);
                if (weight < kNegligible)
                    continue;
                const Point& p = points[i];
                const double nr = p.cos2w + x[1] * p.cosw + x[2], ni = p.sin2w + x[1] * p.sinw;
                const double dr = p.cos2w + x[3] * p.cosw + x[4], di = p.sin2w + x[3] * p.sinw;
                const double n2 = square(nr) + square(ni), d2 = square(dr) + square(di);
                const double overD2 = 1.0 / d2;
                const double band = gain2 * n2 * overD2 * p.others2;
                const double factor = r[i] > p.importance * p.leeway ? p.beyond : p.importance;
                const double share = factor / (band + p.floor2);
                const double ofN = share * p.others2 * gain2 * overD2, ofD = share * band * overD2;
                // Half the derivatives of |N|^2 and |D|^2 by their two coefficients.
                const std::array<double, 5> j{
                    share * band, ofN * (nr * p.cosw + ni * p.sinw),
                    ofN * nr,     -ofD * (dr * p.cosw + di * p.sinw),
                    -ofD * dr,
                };
                for (int a = 0; a < 5; ++a) {
                    slope[a] += weight * r[i] * j[a];
                    for (int b = 0; b <= a; ++b)
                        curvature[a][b] += (power - 1.0) * weight * j[a] * j[b];
                }
            }
            for (int a = 0; a < 5; ++a) {
                for (int b = 0; b < a; ++b)
                    curvature[b][a] = curvature[a][b];
            }

            bool moved = false;
            for (int attempt = 0; attempt < kMostTrials && !moved; ++attempt, damping *= 4.0) {
                Matrix damped = curvature;
                for (int a = 0; a < 5; ++a)
                    damped[a][a] *= 1.0 + damping;
                std::array<double, 5> delta = slope;
                if (!solve(damped, delta))
                    break;
                Parameters next = x;
                for (int a = 0; a < 5; ++a)
                    next[a] -= delta[a];
                next[0] -= std::log(mirrorRootsInside(next[3], next[4]));
                if (!toSection(next).isStable() || !residuals(next, trial))
                    continue;
                const double after = objective(trial);
                if (after < current) {
                    moved = current - after > kSmallestGain * current;
                    x = next;
                    r = trial;
                    current = after;
                    damping = std::max(damping / 4.0, 1e-9);
                    if (const double worst = worstOf(r); worst < bestWorst) {
                        best = x;
                        bestWorst = worst;
                    }
                    break;
                }
            }
            if (!moved)
                break;
        }
    }
    return toSection(best);
}

} // namespace kelvanor
