#include "dsp/MinimaxFitter.h"

#include "dsp/Pair.h"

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

template <typename T>
constexpr T square(T x)
{
    return x * x;
}

/// ln x for normal, finite, positive x, within a few units in the last place; as plain arithmetic, it runs
/// on two at once.
Pair logOf(Pair x)
{
    using Bits [[gnu::vector_size(16)]] = std::int64_t;
    constexpr double kLn2 = std::numbers::ln2;
    constexpr int kMantissaBits = 52;
    constexpr std::int64_t kMantissa = (std::int64_t{1} << kMantissaBits) - 1;
    const auto bits = std::bit_cast<Bits>(x);
    Pair exponent = __builtin_convertvector((bits >> kMantissaBits) - 1023, Pair);
    Pair m = std::bit_cast<Pair>((bits & kMantissa) | std::bit_cast<std::int64_t>(1.0));
    const auto high = m > std::numbers::sqrt2;
    m = high ? 0.5 * m : m;
    exponent += high ? Pair{1.0, 1.0} : Pair{};
    // ln m = 2 atanh s, by its series; |s| < 0.172, so s^19 is below the last place.
    const Pair t = (m - 1.0) / (m + 1.0);
    const Pair t2 = t * t;
    Pair series = Pair{1.0, 1.0} / 17.0;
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

/// x^(2^n - 1), of one number or two.
template <typename T>
T raisedLessOne(T x, int n)
{
    T product = T{} + 1.0;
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
    beyond = 1.0 / together;
    goal.forEachGridPoint(kSpreadPoints, kResonancePoints, [this](double w) { addPoint(w); });
    if (count % 2 != 0) {
        for (Values* values :
             {&points.cosw, &points.cos2w, &points.sinw, &points.sin2w, &points.target, &points.others2})
            (*values)[count] = (*values)[count - 1];
        points.importance[count] = 0.0;
        points.leeway[count] = INFINITY;
        ++count;
    }
}

void MinimaxFitter::addPoint(double w)
{
    // Room is kept for one more than any grid has, to make its count even.
    if (count >= kMostPoints - 1)
        return;
    double others2 = 1.0;
    for (const BiquadCoefficients& section : others)
        others2 *= square(section.gainAt(w));
    const int i = count++;
    points.cosw[i] = std::cos(w);
    points.cos2w[i] = std::cos(2.0 * w);
    points.sinw[i] = std::sin(w);
    points.sin2w[i] = std::sin(2.0 * w);
    points.target[i] = 0.5 * std::log(integerPower(square(goal.magnitudeAt(w)), together) + floor2);
    points.importance[i] = goal.importance(w) / together;
    points.others2[i] = others2;
    points.leeway[i] = goal.importance(w) == 1.0 ? INFINITY : SectionGoal::kLeeway * together / goal.count;
}

bool MinimaxFitter::residuals(const Parameters& x, Residuals& r) const
{
    const double gain2 = std::exp(2.0 * x[0]);
    const Points& p = points;
    auto finite = Pair{} == Pair{};
    for (int i = 0; i < count; i += 2) {
        const Pair cosw = pairAt(p.cosw, i), cos2w = pairAt(p.cos2w, i);
        const Pair sinw = pairAt(p.sinw, i), sin2w = pairAt(p.sin2w, i);
        const Pair n2 = square(cos2w + x[1] * cosw + x[2]) + square(sin2w + x[1] * sinw);
        const Pair d2 = square(cos2w + x[3] * cosw + x[4]) + square(sin2w + x[3] * sinw);
        const Pair band2 = gain2 * n2 / d2 * pairAt(p.others2, i) + floor2;
        finite &=
            (band2 >= std::numeric_limits<double>::min()) & (band2 <= std::numeric_limits<double>::max());
        const Pair error = 0.5 * logOf(band2) - pairAt(p.target, i);
        const Pair importance = pairAt(p.importance, i), leeway = pairAt(p.leeway, i);
        const Pair weighted =
            error <= leeway ? importance * error : importance * leeway + beyond * (error - leeway);
        r[i] = weighted[0];
        r[i + 1] = weighted[1];
    }
    return finite[0] && finite[1];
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
            // The Gauss-Newton model of the p-th powers, about x, from two points at once.
            std::array<Pair, 5> slopes{};
            std::array<std::array<Pair, 5>, 5> curvatures{};
            const double gain2 = std::exp(2.0 * x[0]);
            for (int i = 0; i < count; i += 2) {
                // At a high power, all but the worst misses count for nothing.
                const Pair miss = pairAt(r, i);
                const Pair weight = raisedLessOne(square(miss * scale), doublings);
                const auto counts = weight >= kNegligible;
                if (!counts[0] && !counts[1])
                    continue;
                const Pair cosw = pairAt(points.cosw, i), cos2w = pairAt(points.cos2w, i);
                const Pair sinw = pairAt(points.sinw, i), sin2w = pairAt(points.sin2w, i);
                const Pair nr = cos2w + x[1] * cosw + x[2], ni = sin2w + x[1] * sinw;
                const Pair dr = cos2w + x[3] * cosw + x[4], di = sin2w + x[3] * sinw;
                const Pair n2 = square(nr) + square(ni), d2 = square(dr) + square(di);
                const Pair overD2 = 1.0 / d2;
                const Pair others2 = pairAt(points.others2, i), importance = pairAt(points.importance, i);
                const Pair band = gain2 * n2 * overD2 * others2;
                const Pair factor =
                    miss > importance * pairAt(points.leeway, i) ? Pair{} + beyond : importance;
                const Pair share = factor / (band + floor2);
                const Pair ofN = share * others2 * gain2 * overD2, ofD = share * band * overD2;
                // Half the derivatives of |N|^2 and |D|^2 by their two coefficients; nothing of a point that
                // counts for nothing.
                std::array<Pair, 5> j{
                    share * band, ofN * (nr * cosw + ni * sinw), ofN * nr, -ofD * (dr * cosw + di * sinw),
                    -ofD * dr,
                };
                for (Pair& value : j)
                    value = counts ? value : Pair{};
                const Pair counted = counts ? weight : Pair{};
                for (int a = 0; a < 5; ++a) {
                    slopes[a] += counted * miss * j[a];
                    for (int b = 0; b <= a; ++b)
                        curvatures[a][b] += (power - 1.0) * counted * j[a] * j[b];
                }
            }
            Matrix curvature{};
            std::array<double, 5> slope{};
            for (int a = 0; a < 5; ++a) {
                slope[a] = slopes[a][0] + slopes[a][1];
                for (int b = 0; b <= a; ++b)
                    curvature[a][b] = curvature[b][a] = curvatures[a][b][0] + curvatures[a][b][1];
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
