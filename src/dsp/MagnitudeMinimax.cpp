#include "dsp/MagnitudeMinimax.h"

#include "dsp/LinearProgram.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <tuple>

namespace kelvanor {

namespace {

using Complex = std::complex<double>;

constexpr int kSpreadPoints = 64;
constexpr int kResonancePoints = 24; ///< About each resonance of the prototype.

/// Where a target is this far above its floor, its magnitude is bounded from below as well.
constexpr double kAboveFloor = 2.0;
/// Below its floor, a stop band keeps within 6 dB of the target, or for the whole band at most at -60 dB,
/// so that a pass filter's zeros do not wander off for a better pass band.
constexpr double kStopBandSlack = 4.0;
constexpr double kStopBandDeepest = 1e-6;
/// Of D, which is 1 on average: well clear of the programs' tolerance, and less than a pole pair leaves it
/// at any corner where a fit goes astray.
constexpr double kLeastDenominator = 1e-7;
constexpr double kAudible = 20000.0; ///< Hz
/// Near Nyquist at a low rate, what counts for little is still within earshot, and may stray by this share
/// of the leeway: 6 dB for a whole band.
constexpr double kWithinEarshot = 0.5;
/// The same for a band with its corner above Nyquist: 3.6 dB, which a pass filter's goal counts as 0.7 dB.
/// Such a band rises steeply there, and a fit that followed it closely below but strayed by 6 dB there would
/// lose to one that misses by 1 dB below. A band with its resonance there is better left free.
constexpr double kWithinEarshotAbove = 0.3;
constexpr double kMostCoefficient = 1e4; ///< Of N's unknowns, scaled.
constexpr double kMostDenominatorCoefficient = 2.0;
constexpr int kMostRounds = 16;
constexpr double kFarOff = 2.0;     ///< A worst ratio of 3 dB.
constexpr double kLeastGain = 1e-2; ///< Of the worst ratio, relative, that is worth another round.
/// A worst ratio of 0.1 dB, which leaves the refinement that follows little to do.
constexpr double kCloseEnough = 1.0233;

/// The power-basis coefficients, in x = cos w, of sum c_k cos(k w): cos(k w) is the Chebyshev T_k(x).
template <std::size_t N>
std::array<double, N> powerBasis(const std::array<double, N>& c, int degree)
{
    std::array<double, N> result{};
    std::array<double, N> before{}, now{};
    before[0] = 1.0; // T_0
    for (int k = 0; k <= degree; ++k) {
        if (k == 1)
            now = {0.0, 1.0};
        else if (k > 1) {
            std::array<double, N> next{};
            for (int i = 0; i + 1 < static_cast<int>(N); ++i)
                next[i + 1] += 2.0 * now[i];
            for (int i = 0; i < static_cast<int>(N); ++i)
                next[i] -= before[i];
            before = now;
            now = next;
        }
        const std::array<double, N>& t = k == 0 ? before : now;
        for (int i = 0; i < static_cast<int>(N); ++i)
            result[i] += c[k] * t[i];
    }
    return result;
}

/// The roots of sum p_i x^i, of degree at most 4: in closed form up to the second, and by the Weierstrass
/// iteration above. A degree that falls short, by a leading coefficient of nothing, leaves its roots at
/// infinity out.
std::vector<Complex> rootsOf(std::span<const double> p)
{
    double largest = 0.0;
    for (const double v : p)
        largest = std::max(largest, std::abs(v));
    int degree = static_cast<int>(p.size()) - 1;
    while (degree > 0 && std::abs(p[degree]) <= 1e-13 * largest)
        --degree;
    std::vector<Complex> roots;
    if (degree <= 0)
        return roots;
    if (degree == 1)
        return {-p[0] / p[1]};
    if (degree == 2) {
        // The root of the larger size first, without cancellation; the other from their product.
        const Complex root = std::sqrt(Complex(p[1] * p[1] - 4.0 * p[2] * p[0]));
        const Complex q = -0.5 * (p[1] + (p[1] < 0.0 ? -root : root));
        if (std::abs(q) == 0.0)
            return {0.0, 0.0};
        return {q / p[2], p[0] / q};
    }
    std::vector<double> monic(degree + 1);
    for (int i = 0; i <= degree; ++i)
        monic[i] = p[i] / p[degree];
    const auto value = [&](Complex x) {
        Complex v = 1.0;
        for (int i = degree - 1; i >= 0; --i)
            v = v * x + monic[i];
        return v;
    };
    double bound = 0.0;
    for (int i = 0; i < degree; ++i)
        bound = std::max(bound, std::abs(monic[i]));
    const Complex seed(0.4, 0.9);
    Complex power = 1.0;
    for (int i = 0; i < degree; ++i, power *= seed)
        roots.push_back(power * (1.0 + bound));
    constexpr int kRounds = 100;
    for (int round = 0; round < kRounds; ++round) {
        double moved = 0.0;
        for (int i = 0; i < degree; ++i) {
            Complex denominator = 1.0;
            for (int j = 0; j < degree; ++j) {
                if (j != i)
                    denominator *= roots[i] - roots[j];
            }
            if (std::abs(denominator) == 0.0)
                denominator = 1e-300;
            const Complex step = value(roots[i]) / denominator;
            roots[i] -= step;
            moved = std::max(moved, std::abs(step) / (1.0 + std::abs(roots[i])));
        }
        if (moved < 1e-13)
            break;
    }
    return roots;
}

/// The root inside the unit circle of z + 1/z = 2x, or on it.
Complex insideRootOf(Complex x)
{
    const Complex z = x - std::sqrt(x * x - 1.0);
    return std::abs(z) > 1.0 ? 1.0 / z : z;
}

using Quadratic = std::array<double, 3>; ///< 1 + q1 z^-1 + q2 z^-2

/// Factors (1 - cos w)^zerosAtDc sum c_k cos(k w), positive on the unit circle but at double roots, into
/// |Q(e^jw)|^2 up to a constant, Q a product of `count` quadratics with their roots inside the unit circle or
/// on it.
std::optional<std::vector<Quadratic>> spectralFactors(std::span<const double> c, int degree, int count,
                                                      bool mayTouch, int zerosAtDc = 0)
{
    std::array<double, 5> cosines{};
    std::copy(c.begin(), c.begin() + degree + 1, cosines.begin());
    const std::array<double, 5> p = powerBasis(cosines, degree);
    const std::vector<Complex> xs = rootsOf(std::span(p).first(degree + 1));

    // A real root inside (-1, 1) is a null of the magnitude, and must be double: two that came apart are
    // joined. One at DC or Nyquist may be single, and an odd one out is taken to be at whichever is nearer.
    // Real is real to rounding: a resonant pair near the unit circle at a low angle has a root just off the
    // axis, and stays a pair.
    std::vector<Complex> zs(zerosAtDc, 1.0);
    std::vector<double> touching;
    constexpr double kReal = 1e-9;
    for (const Complex x : xs) {
        if (std::abs(x.imag()) > kReal * (1.0 + std::abs(x)))
            zs.push_back(insideRootOf(x));
        else if (std::abs(x.real()) < 1.0)
            touching.push_back(x.real());
        else
            zs.push_back(insideRootOf(x.real()));
    }
    if (!touching.empty() && !mayTouch)
        return std::nullopt;
    if (touching.size() % 2 != 0) {
        const auto outermost = std::ranges::max_element(touching, {}, [](double x) { return std::abs(x); });
        zs.push_back(std::copysign(1.0, *outermost));
        touching.erase(outermost);
    }
    std::ranges::sort(touching);
    std::vector<Quadratic> quadratics;
    for (std::size_t i = 0; i < touching.size(); i += 2) {
        const double x = 0.5 * (touching[i] + touching[i + 1]);
        quadratics.push_back({1.0, -2.0 * x, 1.0});
    }

    // Complex roots pair with their conjugates, real ones with each other; roots at infinity are at zero.
    while (static_cast<int>(zs.size()) < 2 * count - 2 * static_cast<int>(quadratics.size()))
        zs.push_back(0.0);
    std::vector<Complex> upper;
    std::vector<double> reals;
    for (const Complex z : zs) {
        if (std::abs(z.imag()) <= 1e-9)
            reals.push_back(z.real());
        else if (z.imag() > 0.0)
            upper.push_back(z);
    }
    for (const Complex z : upper)
        quadratics.push_back({1.0, -2.0 * z.real(), std::norm(z)});
    std::ranges::sort(reals);
    for (std::size_t i = 0; i + 1 < reals.size(); i += 2)
        quadratics.push_back({1.0, -(reals[i] + reals[i + 1]), reals[i] * reals[i + 1]});
    if (static_cast<int>(quadratics.size()) != count || 2 * upper.size() + reals.size() != zs.size() ||
        reals.size() % 2 != 0)
        return std::nullopt;
    return quadratics;
}

double squaredGainOf(const Quadratic& q, double w)
{
    const Complex z = std::polar(1.0, -w);
    return std::norm(1.0 + z * (q[1] + z * q[2]));
}

/// |b0 + b1 z^-1 + b2 z^-2|^2 as a sum of cosines: b's autocorrelation.
std::array<double, 5> cosinesOf(double b0, double b1, double b2)
{
    return {b0 * b0 + b1 * b1 + b2 * b2, 2.0 * (b0 * b1 + b1 * b2), 2.0 * b0 * b2};
}

/// The product of two sums of cosines, each of degree 2 at most, by cos a cos b = (cos(a + b) + cos(a - b))
/// / 2.
std::array<double, 5> productOf(const std::array<double, 5>& a, const std::array<double, 5>& b)
{
    std::array<double, 5> product{};
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; i + j < 5; ++j) {
            product[i + j] += 0.5 * a[i] * b[j];
            product[std::abs(i - j)] += 0.5 * a[i] * b[j];
        }
    }
    return product;
}

} // namespace

MagnitudeMinimax::MagnitudeMinimax(const SectionGoal& goal, int sections, int standsFor, Above above)
    : goal(goal),
      sections(std::clamp(sections, 1, kMostSections)),
      standsFor(standsFor > 0 ? std::min(standsFor, this->sections) : this->sections),
      degree(2 * this->sections)
{
    // A high-pass keeps a zero at DC for each section, which also keeps its stop band well conditioned.
    const AnalogSection& s = goal.prototype;
    if (s.num0 == 0.0 && s.num1 == 0.0 && s.num2 != 0.0)
        zerosAtDc = this->sections;

    floor = integerPower(integerPower(goal.floor(), 2), this->standsFor);
    deepest = std::pow(kStopBandDeepest, static_cast<double>(this->standsFor) / goal.count);
    if (above == Above::kHeldToHeard) {
        const double heldUpTo = std::max<double>(
            goal.magnitudeAt(std::min(goal.heardEdge(), std::numbers::pi)), goal.prototype.endGain(true));
        mostHeldUp = integerPower(integerPower(heldUpTo, 2), this->standsFor);
    }
    goal.forEachGridPoint(kSpreadPoints, kResonancePoints, [this](double w) { addPoint(w); });
    // Held to what is heard, of what is heard only: a corner at Nyquist can resonate there by far more than
    // it does below.
    for (const Point& p : points)
        scale = p.heard || above == Above::kFollowed ? std::max(scale, p.most) : scale;
}

void MagnitudeMinimax::addPoint(double w)
{
    Point p{};
    p.w = w;
    const double atDc = std::pow(1.0 - std::cos(w), zerosAtDc);
    for (int k = 0; k <= degree; ++k) {
        p.cosines[k] = std::cos(k * w);
        p.numerator[k] = atDc * p.cosines[k];
    }
    const double share = static_cast<double>(standsFor) / goal.count;
    p.wanted = integerPower(integerPower(goal.magnitudeAt(w), 2), standsFor);
    p.most = std::max(p.wanted, floor);
    p.least = p.wanted >= kAboveFloor * floor ? p.wanted : 0.0;
    p.heard = goal.importance(w) == 1.0;
    if (!p.heard) {
        const bool aboveNyquist = goal.frequency >= 0.5 * goal.sampleRate;
        const double withinEarshot = aboveNyquist ? kWithinEarshotAbove : kWithinEarshot;
        const double reach = SectionGoal::kLeeway * share *
                             (w < 2.0 * std::numbers::pi * kAudible / goal.sampleRate ? withinEarshot : 1.0);
        p.ceiling = p.most * std::exp(2.0 * reach);
        p.lowest = std::min(p.least, mostHeldUp) * std::exp(-2.0 * reach);
        heldBelow = heldBelow || p.least > mostHeldUp;
    } else if (p.wanted < floor)
        p.ceiling = std::max(kStopBandSlack * p.wanted, deepest);
    else
        p.ceiling = INFINITY;
    points.push_back(p);
}

double MagnitudeMinimax::worstRatio(const Values& values) const
{
    double worst = 1.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const double numerator = values.numerator[i];
        const double denominator = values.denominator[i];
        if (!p.heard)
            continue;
        if (!(denominator > 0.0) || (p.least > 0.0 && !(numerator > 0.0)))
            return INFINITY;
        worst = std::max(worst, numerator / (p.most * denominator));
        if (p.least > 0.0)
            worst = std::max(worst, p.least * denominator / numerator);
    }
    return std::isfinite(worst) ? worst : INFINITY;
}

/// Least squares on the grid, by the normal equations. A start keeps its zeros at DC only to rounding, if at
/// all, so N is matched as a whole.
MagnitudeMinimax::Cosines MagnitudeMinimax::heldAtDc(const Cosines& numerator) const
{
    const int free = degree - zerosAtDc;
    std::array<std::array<double, kMostDegree + 2>, kMostDegree + 1> system{};
    for (const Point& p : points) {
        double value = 0.0;
        for (int k = 0; k <= degree; ++k)
            value += numerator[k] * p.cosines[k];
        for (int i = 0; i <= free; ++i) {
            for (int j = 0; j <= free; ++j)
                system[i][j] += p.numerator[i] * p.numerator[j];
            system[i][free + 1] += p.numerator[i] * value;
        }
    }
    // Gaussian elimination with partial pivoting; a singular system leaves the rest at nothing.
    Cosines held{};
    for (int col = 0; col <= free; ++col) {
        int pivot = col;
        for (int r = col + 1; r <= free; ++r) {
            if (std::abs(system[r][col]) > std::abs(system[pivot][col]))
                pivot = r;
        }
        if (!(std::abs(system[pivot][col]) > 0.0))
            return held;
        std::swap(system[col], system[pivot]);
        for (int r = col + 1; r <= free; ++r) {
            const double f = system[r][col] / system[col][col];
            for (int c = col; c <= free + 1; ++c)
                system[r][c] -= f * system[col][c];
        }
    }
    for (int i = free; i >= 0; --i) {
        double sum = system[i][free + 1];
        for (int j = i + 1; j <= free; ++j)
            sum -= system[i][j] * held[j];
        held[i] = sum / system[i][i];
    }
    return held;
}

MagnitudeMinimax::Values MagnitudeMinimax::valuesOf(const Solution& solution, bool heldAtDc) const
{
    Values values;
    for (const Point& p : points) {
        const Cosines& basis = heldAtDc ? p.numerator : p.cosines;
        double numerator = 0.0, denominator = 0.0;
        for (int k = 0; k <= degree; ++k) {
            numerator += solution.numerator[k] * basis[k];
            denominator += solution.denominator[k] * p.cosines[k];
        }
        values.numerator.push_back(scale * numerator);
        values.denominator.push_back(denominator);
    }
    return values;
}

/// One round of Dinkelbach's iteration, scaled as Crouzeix, Ferland and Schaible scale it: at the worst
/// ratio `ratio` that N and D now reach, the N and D that fall furthest below it, each ratio's shortfall
/// measured by its present denominator.
std::optional<MagnitudeMinimax::Solution> MagnitudeMinimax::improved(const Values& now, double ratio,
                                                                     const Solution& current,
                                                                     std::vector<int>& rows) const
{
    // Unknowns: N's n_0 .. n_free, D's d_1 .. d_degree (d_0 is 1), and the shortfall t.
    const int free = degree - zerosAtDc;
    const int unknowns = free + 1 + degree + 1;
    const int t = unknowns - 1;
    LinearProgram program(unknowns);
    constexpr int kMostRowsAPoint = 5;
    program.reserve(kMostRowsAPoint * static_cast<int>(points.size()) + 1 + 2 * t);
    std::vector<double> row(unknowns);
    const auto add = [&](double ofN, double ofD, double ofT, const Point& p, double bound) {
        for (int k = 0; k <= free; ++k)
            row[k] = ofN * scale * p.numerator[k];
        for (int k = 1; k <= degree; ++k)
            row[free + k] = ofD * p.cosines[k];
        row[t] = ofT;
        program.addRow(row, bound);
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        if (p.heard) {
            // N <= ratio most D + t most D_now, and least D <= ratio N + t N_now.
            add(1.0, -ratio * p.most, -p.most * now.denominator[i], p, ratio * p.most);
            if (p.least > 0.0)
                add(-ratio, p.least, -now.numerator[i], p, -p.least);
        }
        if (std::isfinite(p.ceiling))
            add(1.0, -p.ceiling, 0.0, p, p.ceiling);
        if (p.lowest > 0.0)
            add(-1.0, p.lowest, 0.0, p, -p.lowest);
        else if (!p.heard || p.least == 0.0)
            add(-1.0, 0.0, 0.0, p, 0.0);
        add(0.0, -1.0, 0.0, p, 1.0 - kLeastDenominator);
    }
    std::fill(row.begin(), row.end(), 0.0);
    row[t] = -1.0;
    program.addStandingRow(row, ratio);
    for (int k = 0; k < t; ++k) {
        const double most = k <= free ? kMostCoefficient : kMostDenominatorCoefficient;
        row.assign(unknowns, 0.0);
        row[k] = 1.0;
        program.addStandingRow(row, most);
        row[k] = -1.0;
        program.addStandingRow(row, most);
    }

    std::vector<double> objective(unknowns, 0.0);
    objective[t] = -1.0;
    std::vector<double> near(unknowns, 0.0);
    for (int k = 0; k <= free; ++k)
        near[k] = current.numerator[k];
    for (int k = 1; k <= degree; ++k)
        near[free + k] = current.denominator[k];
    const std::optional<std::vector<double>> x = program.maximise(objective, near, &rows);
    if (!x)
        return std::nullopt;
    Solution next{};
    next.denominator[0] = 1.0;
    for (int k = 0; k <= free; ++k)
        next.numerator[k] = (*x)[k];
    for (int k = 1; k <= degree; ++k)
        next.denominator[k] = (*x)[free + k];
    // A shortfall shows the aim out of reach only if no bound on the unknowns stood in the way.
    bool boxed = false;
    for (int k = 0; k < t; ++k)
        boxed = boxed || std::abs((*x)[k]) >=
                             (1.0 - 1e-6) * (k <= free ? kMostCoefficient : kMostDenominatorCoefficient);
    next.shortfall = boxed ? 0.0 : (*x)[t];
    return next;
}

std::optional<std::vector<BiquadCoefficients>>
MagnitudeMinimax::fitted(std::span<const BiquadCoefficients> starts, double goodEnough) const
{
    const double goodEnoughRatio = std::pow(10.0, goodEnough / 10.0);
    // Of the starts, the one whose worst ratio is least. Its N and D, each a sum of cosines, are also the
    // unknowns' first values where they can be.
    Solution current{};
    Values values;
    double ratio = INFINITY;
    for (const BiquadCoefficients& start : starts) {
        std::array<double, 5> n = cosinesOf(start.b0, start.b1, start.b2);
        std::array<double, 5> d = cosinesOf(1.0, start.a1, start.a2);
        if (sections == 2 && standsFor == 2) {
            n = productOf(n, n);
            d = productOf(d, d);
        }
        Solution solution{};
        for (int k = 0; k <= degree; ++k) {
            solution.numerator[k] = n[k] / (d[0] * scale);
            solution.denominator[k] = d[k] / d[0];
        }
        Values startValues = valuesOf(solution, false);
        if (const double startRatio = worstRatio(startValues); startRatio < ratio) {
            current = solution;
            values = std::move(startValues);
            ratio = startRatio;
        }
    }
    if (zerosAtDc > 0)
        current.numerator = heldAtDc(current.numerator);

    // A program that falls short of its aim shows that no N and D reach it: the least ratio lies above.
    double unreached = 1.0;
    const double startRatio = ratio;
    // Each round's program has the same rows as the last, a little moved, and starts from those it ended
    // with.
    std::vector<int> rows;
    std::optional<Solution> best;
    for (int round = 0; round < kMostRounds && std::isfinite(ratio); ++round) {
        // Far off, each round aims halfway in dB from what it knows to be out of reach, which is quicker
        // than a step from where it stands.
        std::optional<Solution> next;
        Values nextValues;
        double nextRatio = INFINITY;
        for (const double aim : {ratio > kFarOff ? std::sqrt(unreached * ratio) : ratio, ratio}) {
            next = improved(values, aim, current, rows);
            if (next) {
                nextValues = valuesOf(*next);
                nextRatio = worstRatio(nextValues);
                if (next->shortfall > 0.0)
                    unreached = std::max(unreached, aim);
            }
            if ((next && nextRatio < ratio) || aim == ratio)
                break;
        }
        if (!next)
            break;
        if (!(nextRatio < ratio) && (best || !std::isfinite(nextRatio)))
            break;
        // The first round may start from a ratio that the unknowns cannot reach, and so rise.
        const bool enough =
            nextRatio <= goodEnoughRatio ||
            (best && (nextRatio > ratio * (1.0 - kLeastGain) || nextRatio < unreached * (1.0 + kLeastGain) ||
                      nextRatio < kCloseEnough));
        best = next;
        current = *next;
        values = std::move(nextValues);
        ratio = nextRatio;
        // A search that is not back below its start after a second round rarely gets there.
        if (enough || (round > 0 && ratio > startRatio))
            break;
    }
    return best ? factored(*best) : std::nullopt;
}

std::optional<std::vector<BiquadCoefficients>> MagnitudeMinimax::factored(const Solution& solution) const
{
    const int free = degree - zerosAtDc;
    const auto zeros = spectralFactors(solution.numerator, free, sections, true, zerosAtDc);
    const auto poles = spectralFactors(solution.denominator, degree, sections, false);
    if (!zeros || !poles)
        return std::nullopt;

    // The constant, where N is largest, so that nothing is lost to a null.
    const Values values = valuesOf(solution);
    const auto largest = std::ranges::max_element(values.numerator) - values.numerator.begin();
    const double w = points[largest].w;
    double factors = 1.0;
    for (int i = 0; i < sections; ++i)
        factors *= squaredGainOf((*zeros)[i], w) / squaredGainOf((*poles)[i], w);
    const double gain2 = values.numerator[largest] / values.denominator[largest] / factors;
    if (!(gain2 > 0.0) || !std::isfinite(gain2))
        return std::nullopt;
    const double gain = std::pow(gain2, 0.5 / sections);

    // Each pole pair takes the zero pair nearest to it in angle.
    std::vector<Quadratic> numerators = *zeros;
    const auto angle = [](const Quadratic& q) {
        return std::acos(std::clamp(-q[1] / (2.0 * std::sqrt(std::max(q[2], 1e-300))), -1.0, 1.0));
    };
    if (sections == 2) {
        const auto apart = [&](int zero, int pole) {
            return std::abs(angle(numerators[zero]) - angle((*poles)[pole]));
        };
        if (apart(1, 0) + apart(0, 1) < apart(0, 0) + apart(1, 1))
            std::swap(numerators[0], numerators[1]);
    }
    std::vector<BiquadCoefficients> result;
    for (int i = 0; i < sections; ++i) {
        const Quadratic& b = numerators[i];
        const Quadratic& a = (*poles)[i];
        const BiquadCoefficients section{gain, gain * b[1], gain * b[2], a[1], a[2]};
        if (!section.isStable())
            return std::nullopt;
        result.push_back(section);
    }
    return result;
}

} // namespace kelvanor
