#include "dsp/Glide.h"

#include <cmath>

namespace kelvanor {

namespace {

using Polynomial = std::array<double, 3>;

/// From powers of z^-1 to powers of s = (1 - z^-1) / (1 + z^-1), and equally back again, but for a factor.
Polynomial bilinearImage(const Polynomial& p)
{
    return {p[0] + p[1] + p[2], 2.0 * (p[0] - p[2]), p[0] - p[1] + p[2]};
}

/// All three terms are positive if, and only if, the section is stable.
Polynomial denominatorOf(const BiquadCoefficients& c)
{
    return bilinearImage({1.0, c.a1, c.a2});
}

Polynomial numeratorOf(const BiquadCoefficients& c)
{
    return bilinearImage({c.b0, c.b1, c.b2});
}

} // namespace

bool Glide::isPossible(const BiquadCoefficients& from, const BiquadCoefficients& to)
{
    const Polynomial a = denominatorOf(from), b = denominatorOf(to);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i] > 0.0) || !(b[i] > 0.0))
            return false;
    }
    return true;
}

bool Glide::isNeeded(const BiquadCoefficients& from, const BiquadCoefficients& to)
{
    if (!isPossible(from, to))
        return false;
    const Polynomial a = denominatorOf(from), b = denominatorOf(to);
    const double squaredInterval = a[0] * b[2] / (a[2] * b[0]);
    return squaredInterval > 4.0 || squaredInterval < 0.25;
}

Glide::Glide(const BiquadCoefficients& from, const BiquadCoefficients& to, int steps) : gainStepsLeft(steps)
{
    // The identity is any poles at all with zeros upon them. So a band can fade in and out where it stands,
    // and need not sweep its gain through the spectrum. Only once it is flat do its poles leave, which
    // hurries along what still rings in them.
    const bool fadesIn = from == BiquadCoefficients{};
    if (to == BiquadCoefficients{})
        gainStepsLeft = poleStepsToWait = steps / 2;

    for (std::size_t i = 0; i < terms.size(); ++i) {
        const double last = denominatorOf(to)[i];
        const double first = fadesIn ? last : denominatorOf(from)[i];
        const double firstGain = numeratorOf(from)[i] / denominatorOf(from)[i];
        const double lastGain = numeratorOf(to)[i] / last;
        terms[i] = {first, std::pow(last / first, 1.0 / (steps - poleStepsToWait)), firstGain,
                    (lastGain - firstGain) / gainStepsLeft};
    }
}

BiquadCoefficients Glide::next()
{
    const bool gainsMove = gainStepsLeft-- > 0;
    const bool polesMove = poleStepsToWait-- <= 0;
    Polynomial numerator, denominator;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        Term& term = terms[i];
        numerator[i] = term.gain * term.denominator;
        denominator[i] = term.denominator;
        term.gain += gainsMove ? term.gainStep : 0.0;
        term.denominator *= polesMove ? term.ratio : 1.0;
    }
    return BiquadCoefficients::normalised(bilinearImage(numerator), bilinearImage(denominator));
}

} // namespace kelvanor
