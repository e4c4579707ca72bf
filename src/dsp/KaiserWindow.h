#pragma once

#include <span>
#include <vector>

namespace kelvanor {

/// The window last used. Each caller keeps its own, so that none needs a lock.
struct KaiserWindowCache {
    double beta = 0.0;
    std::vector<double> window;
};

/// The modified Bessel function of the first kind and order zero, to about seven digits.
double besselI0(double x);

/// Multiplies `x`, of two values or more, by the symmetric Kaiser window of its length.
void applyKaiserWindow(std::span<double> x, double beta, KaiserWindowCache& cache);

} // namespace kelvanor
