#include "dsp/MinimaxFitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvanor {

namespace {

using std::numbers::pi;

constexpr double kLowest = 20.0; ///< Hz
constexpr int kSpreadPoints = 120;
constexpr int kResonancePoints = 40; ///< About each resonance of the prototype, on either side of it.
constexpr double kResonanceWidths = 3.0;
constexpr double kResonantQ = 1.0;

/// Of the error's powers, the halves; each is the square of the one before.
constexpr int kHalfPowers = 6;
constexpr int kStepsEachPower = 8;
constexpr int kMostTrials = 8;         ///< Of ever more damped steps, before a power is given up.
constexpr double kSmallestGain = 1e-4; ///< Of one step in the objective, relative, that is worth another.

using Matrix = std::array<std::array<double, 5>, 5>;

constexpr double square(double x)
{
    return x * x;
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

/// The natural frequency, in radians a sample, and the Q of s^2 `s2` + s `s1` + `s0`; a Q of 0 if it has
/// none.
std::pair<double, double> resonance(double s2, double s1, double s0, double sampleRate)
{
    if (s2 <= 0.0 || s0 <= 0.0 || s1 <= 0.0)
        return {0.0, 0.0};
    return {std::sqrt(s0 / s2) / sampleRate, std::sqrt(s0 * s2) / s1};
}

} // namespace

MinimaxFitter::MinimaxFitter(const SectionGoal& goal) : goal(goal)
{
    const double lowest = 2.0 * pi * kLowest / goal.sampleRate;
    const double spread = std::log(pi / lowest);
    for (int i = 0; i < kSpreadPoints; ++i)
        addPoint(lowest * std::exp(spread * i / (kSpreadPoints - 1)));

    const AnalogSection& s = goal.prototype;
    for (const auto& [w, q] : {resonance(s.num2, s.num1, s.num0, goal.sampleRate),
                               resonance(s.den2, s.den1, s.den0, goal.sampleRate)}) {
        if (q < kResonantQ)
            continue;
        const double reach = kResonanceWidths / (2.0 * q);
        for (int i = 0; i < kResonancePoints; ++i) {
            const double at = w * std::exp(reach * (2.0 * i / (kResonancePoints - 1) - 1.0));
            if (at > lowest && at < pi)
                addPoint(at);
        }
    }
}

void MinimaxFitter::addPoint(double w)
{
    const double floor2 = square(goal.floor());
    points[count++] = {std::cos(w),
                       std::cos(2.0 * w),
                       std::sin(w),
                       std::sin(2.0 * w),
                       0.5 * std::log(square(goal.magnitudeAt(w)) + floor2),
                       floor2,
                       goal.importance(w)};
}

bool MinimaxFitter::residuals(const Parameters& x, Residuals& r) const
{
    const double gain2 = std::exp(2.0 * x[0]);
    for (int i = 0; i < count; ++i) {
        const Point& p = points[i];
        const double n2 = square(p.cos2w + x[1] * p.cosw + x[2]) + square(p.sin2w + x[1] * p.sinw);
        const double d2 = square(p.cos2w + x[3] * p.cosw + x[4]) + square(p.sin2w + x[3] * p.sinw);
        r[i] = p.importance * (0.5 * std::log(gain2 * n2 / d2 + p.floor2) - p.target);
        if (!std::isfinite(r[i]))
            return false;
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

BiquadCoefficients MinimaxFitter::refined(const BiquadCoefficients& start) const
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
    for (int doublings = 0; doublings < kHalfPowers; ++doublings) {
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
                const Point& p = points[i];
                const double nr = p.cos2w + x[1] * p.cosw + x[2], ni = p.sin2w + x[1] * p.sinw;
                const double dr = p.cos2w + x[3] * p.cosw + x[4], di = p.sin2w + x[3] * p.sinw;
                const double n2 = square(nr) + square(ni), d2 = square(dr) + square(di);
                const double h2 = gain2 * n2 / d2;
                const double share = p.importance / (h2 + p.floor2);
                // Half the derivatives of |N|^2 and |D|^2 by their two coefficients.
                const std::array<double, 5> j{
                    share * h2,
                    share * gain2 / d2 * (nr * p.cosw + ni * p.sinw),
                    share * gain2 / d2 * nr,
                    -share * h2 / d2 * (dr * p.cosw + di * p.sinw),
                    -share * h2 / d2 * dr,
                };
                const double weight = raisedLessOne(square(r[i] * scale), doublings);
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
