/*
 * Multiplies a block in place by a Kaiser window built from `besselI0`, kept in the caller's cache
 * so that calls repeating its length and beta skip the Bessel work.
 */
#include "dsp/KaiserWindow.h"

#include <array>
#include <cmath>

namespace kelvanor {

namespace {

// Abramowitz and Stegun 9.8.1 and 9.8.2, the highest power first.
constexpr double kBranchPoint = 3.75;
constexpr std::array kNearZero{0.0045813, 0.0360768, 0.2659732, 1.2067492, 3.0899424, 3.5156229, 1.0};
constexpr std::array kAsymptotic{0.00392377,  -0.01647633, 0.02635537, -0.02057706, 0.00916281,
                                 -0.00157565, 0.00225319,  0.01328592, 0.39894228};

double polynomial(std::span<const double> coefficients, double x)
{
    // Horner's rule, hence the highest power first: {a, b, c} gives (a * x + b) * x + c.
    double sum = 0.0;
    for (const double coefficient : coefficients)
        sum = sum * x + coefficient;
    return sum;
}

std::vector<double> kaiserWindow(std::size_t length, double beta)
{
    const double half = static_cast<double>(length - 1) / 2.0;
    const double peak = besselI0(beta);
    std::vector<double> window(length);
    // Computes one half and mirrors it: for length 5, offsets -1, -0.5 and 0 give all five values.
    for (std::size_t i = 0; 2 * i < length; ++i) {
        const double offset = (static_cast<double>(i) - half) / half;
        window[i] = window[length - 1 - i] = besselI0(beta * std::sqrt(1.0 - offset * offset)) / peak;
    }
    return window;
}

} // namespace

double besselI0(double x)
{
    const double size = std::abs(x);
    const double t = size / kBranchPoint;
    // Zero must take this branch, as the other divides by `size`.
    if (size < kBranchPoint)
        return polynomial(kNearZero, t * t);
    return std::exp(size) / std::sqrt(size) * polynomial(kAsymptotic, 1.0 / t);
}

void applyKaiserWindow(std::span<double> x, double beta, KaiserWindowCache& cache)
{
    // A new cache's empty window differs in size, so the first call builds one.
    if (cache.window.size() != x.size() || cache.beta != beta)
        cache = {beta, kaiserWindow(x.size(), beta)};
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] *= cache.window[i];
}

} // namespace kelvanor
