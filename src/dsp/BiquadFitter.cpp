/*
 * Minimises the weighted squared error between a section's magnitude and a target over a fixed
 * frequency grid. start() loads the four parameters and finds a first gradient, so the target and
 * weights must be set before it. Each iterate() then searches along a quasi-Newton direction,
 * takes the gradient where it ends, and updates the inverse Hessian from the change. error() is
 * the shared core: it may alter x, and it leaves in model and fitGain what updateGradient() and
 * result() read.
 */
#include "dsp/BiquadFitter.h"

#include "dsp/Pair.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvanor {

namespace {

using Vector = std::array<double, 4>;

constexpr double kGridRate = 44100.0;
constexpr double kGridStart = 20.0;
constexpr double kSmallestStep = 1e-8; ///< Relative to the parameter that moves most.
constexpr int kMostHalvings = 64;      ///< Only a search among non-finite numbers gets this far.

struct Grid {
    using Values = std::array<double, BiquadFitter::kGridSize>;
    Values w, cosw, sinw, cos2w, sin2w;

    Grid()
    {
        const double logSpan = std::log(kGridRate / 2.0) - std::log(kGridStart);
        for (int i = 0; i < BiquadFitter::kGridSize; ++i) {
            // Equal steps in the logarithm; the last point, i = 127, lands on 22050 Hz, which is
            // pi radians a sample.
            const double hz = std::exp(std::log(kGridStart) + i * logSpan / (BiquadFitter::kGridSize - 1));
            w[i] = hz * 2.0 * std::numbers::pi / kGridRate;
            cosw[i] = std::cos(w[i]);
            sinw[i] = std::sin(w[i]);
            cos2w[i] = std::cos(2.0 * w[i]);
            sin2w[i] = std::sin(2.0 * w[i]);
        }
    }

    /// |z^2 + p z + q|^2 at point i.
    double power(int i, double p, double q) const
    {
        const double real = cos2w[i] + p * cosw[i] + q;
        const double imaginary = sin2w[i] + p * sinw[i];
        return real * real + imaginary * imaginary;
    }

    // Half its derivatives by p and by q, at points of these cosines, one or two at once.
    template <typename T>
    static T slopeByP(T cosw, double p, double q)
    {
        // This is real * cos w + imaginary * sin w from power(), whose products reduce to cosines,
        // so no sine is needed.
        return p + q * cosw + cosw;
    }
    template <typename T>
    static T slopeByQ(T cosw, T cos2w, double p, double q)
    {
        return q + p * cosw + cos2w;
    }
};

const Grid& theGrid()
{
    // Built at the first call and shared by every fitter from then on.
    static const Grid grid;
    return grid;
}

double unlessZero(double value, double substitute)
{
    // Only an exact zero is replaced; a tiny value passes as it is.
    return value == 0.0 ? substitute : value;
}

double dot(const Vector& a, const Vector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}

double length(const Vector& a)
{
    return std::sqrt(dot(a, a));
}

Vector operator*(double t, const Vector& a)
{
    return {t * a[0], t * a[1], t * a[2], t * a[3]};
}

Vector operator+(const Vector& a, const Vector& b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]};
}

Vector operator-(const Vector& a, const Vector& b)
{
    return a + -1.0 * b;
}

Vector operator*(const std::array<Vector, 4>& rows, const Vector& a)
{
    return {dot(rows[0], a), dot(rows[1], a), dot(rows[2], a), dot(rows[3], a)};
}

} // namespace

double BiquadFitter::gridFrequency(int point)
{
    return theGrid().w[point];
}

double BiquadFitter::lowestFrequency(double sampleRate)
{
    // The grid is fixed in radians, so its lowest frequency scales with the rate: 40 Hz at 88200
    // Hz.
    return kGridStart * sampleRate / kGridRate;
}

void BiquadFitter::start(const BiquadCoefficients& section)
{
    // Dividing by b0, which must not be zero, drops the section's gain; error() solves for a new
    // one.
    x = {section.b1 / section.b0, section.b2 / section.b0, section.a1, section.a2};
    // With the identity, the first step goes straight down the gradient.
    hessInv = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    // The floor of 4 keeps the limit at 400 or more, even when x starts at zero.
    maxStep = 100.0 * std::max(length(x), 4.0);
    updateGradient();
}

double BiquadFitter::error()
{
    // This may change x itself. The returned gain is not needed, since fitGain is solved below
    // from the mirrored poles.
    mirrorRootsInside(x[2], x[3]);

    // The points apart, so that they run on vectors, and then their sums, in two lanes.
    const Grid& grid = theGrid();
    for (int i = 0; i < kGridSize; ++i)
        model[i] = std::sqrt(grid.power(i, x[0], x[1]) / unlessZero(grid.power(i, x[2], x[3]), 1e-3));
    Pair correlation{};
    Pair energy{};
    for (int i = 0; i < kGridSize; i += 2) {
        const Pair m = pairAt(model, i);
        const Pair weighted = pairAt(weights, i) * m;
        correlation += weighted * pairAt(targetMagnitude, i);
        energy += weighted * m;
    }
    // The gain at which the error's derivative is zero: the weighted sum of model times target
    // over that of model squared. A target of twice the model gives 2.
    fitGain = (correlation[0] + correlation[1]) / unlessZero(energy[0] + energy[1], 1e-4);

    Pair sum{};
    for (int i = 0; i < kGridSize; i += 2) {
        const Pair residual = fitGain * pairAt(model, i) - pairAt(targetMagnitude, i);
        sum += pairAt(weights, i) * residual * residual;
    }
    return sum[0] + sum[1];
}

/// The gain is held fixed, which at its optimum changes nothing.
void BiquadFitter::updateGradient()
{
    // This must come first, as the loop below reads the model, the gain and the mirrored poles
    // that it leaves.
    errorOfX = error();
    errorKnown = true;

    const Grid& grid = theGrid();
    std::array<double, kGridSize> ofZeros, ofPoles;
    for (int i = 0; i < kGridSize; ++i) {
        const double numerator = std::sqrt(unlessZero(grid.power(i, x[0], x[1]), 1e-10));
        const double denominator = std::sqrt(unlessZero(grid.power(i, x[2], x[3]), 1e-10));
        const double pull = 2.0 * weights[i] * fitGain * (fitGain * model[i] - targetMagnitude[i]);
        // The magnitude is numerator / denominator, and the slopes are already halved, so the
        // square root's factor of one half is not repeated here or for the poles.
        ofZeros[i] = pull / (numerator * denominator);
        ofPoles[i] = -pull * numerator / (denominator * denominator * denominator);
    }
    // If the zeros are held before start(), their gradient stays zero and the inverse Hessian
    // never couples them to the poles, so x[0] and x[1] do not move.
    if (zerosHeld)
        ofZeros.fill(0.0);
    std::array<Pair, 4> sums{};
    for (int i = 0; i < kGridSize; i += 2) {
        const Pair zeros = pairAt(ofZeros, i);
        const Pair poles = pairAt(ofPoles, i);
        const Pair cosw = pairAt(grid.cosw, i);
        const Pair cos2w = pairAt(grid.cos2w, i);
        sums[0] += zeros * Grid::slopeByP(cosw, x[0], x[1]);
        sums[1] += zeros * Grid::slopeByQ(cosw, cos2w, x[0], x[1]);
        sums[2] += poles * Grid::slopeByP(cosw, x[2], x[3]);
        sums[3] += poles * Grid::slopeByQ(cosw, cos2w, x[2], x[3]);
    }
    for (std::size_t k = 0; k < grad.size(); ++k)
        grad[k] = sums[k][0] + sums[k][1];
}

bool BiquadFitter::iterate()
{
    const Vector gradPrev = grad;
    Vector direction = -1.0 * (hessInv * grad);
    // Shortens an overlong step but keeps its direction.
    if (length(direction) > maxStep)
        direction = maxStep / length(direction) * direction;

    const Step step = searchLine(direction);
    updateGradient();
    // Needs the gradients at both ends of the same step, hence the copy taken before the search.
    updateInverseHessian(step.taken, grad - gradPrev);
    return step.helped;
}

void BiquadFitter::run(int mostSteps)
{
    for (int steps = 0; steps < mostSteps && iterate();)
        ++steps;
}

/// Moves `x` along `direction`, halving the step until the error is halved or has passed its minimum.
BiquadFitter::Step BiquadFitter::searchLine(const Vector& direction)
{
    // The last gradient's error spares one evaluation. The flag is cleared because x is about to
    // move.
    const double errorBefore = errorKnown ? errorOfX : error();
    errorKnown = false;
    const Vector xPrev = x;
    const auto moveBy = [&](double t) {
        x = xPrev + t * direction;
        return t * direction;
    };

    double reach = 0.0;
    // The largest change relative to its parameter, with parameters below 1 measured against 1. A
    // zero direction gives 0 and ends the search at the first trial.
    for (std::size_t k = 0; k < x.size(); ++k)
        reach = std::max(reach, std::abs(direction[k]) / std::max(std::abs(xPrev[k]), 1.0));

    double longerError = 0.0;
    for (int halvings = 0; halvings < kMostHalvings; ++halvings) {
        const double t = std::ldexp(1.0, -halvings);
        const Vector step = moveBy(t);
        const double trialError = error();
        if (t * reach < kSmallestStep)
            return {step, false};
        // The longer step improved on the start and this one is worse than it, so go back. From an
        // error of 10, trials of 8, 6 and 7 at t = 1, 1/2 and 1/4 return to t = 1/2. The model is
        // then out of date until updateGradient() runs.
        if (longerError != 0.0 && longerError < trialError && longerError < errorBefore)
            return {moveBy(2.0 * t), true};
        if (trialError <= 0.5 * errorBefore)
            return {step, true};
        longerError = trialError;
    }
    return {moveBy(0.0), false};
}

void BiquadFitter::updateInverseHessian(const Vector& step, const Vector& gradDiff)
{
    // Computed before the loop, which overwrites hessInv while it still needs the old product.
    const Vector hessGrad = hessInv * gradDiff;
    const double overCurvature = 1.0 / unlessZero(dot(gradDiff, step), 1e-4);
    const double expected = dot(gradDiff, hessGrad);
    const double overExpected = 1.0 / unlessZero(expected, 1e-4);
    // Its dot product with gradDiff is zero when neither divisor was substituted, so the last term
    // below leaves intact the rule that the new hessInv maps gradDiff to step.
    const Vector u = overCurvature * step - overExpected * hessGrad;

    for (std::size_t i = 0; i < x.size(); ++i) {
        for (std::size_t j = 0; j < x.size(); ++j) {
            hessInv[i][j] += step[i] * step[j] * overCurvature - hessGrad[i] * hessGrad[j] * overExpected +
                             u[i] * u[j] * expected;
        }
    }
}

} // namespace kelvanor
