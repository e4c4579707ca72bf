/*
 * Closed-form digital sections, made either from an analogue section in radians a second or
 * straight from a corner, gain and Q. The analogue route runs both the bilinear and the matched-Z
 * transform and mixes their coefficients by the gain each has at Nyquist. Corners are in Hz
 * throughout and must lie above 0 and below half the sample rate, where the tangents stay finite
 * and positive.
 */
#include "dsp/StartDesigns.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvanor {

namespace {

using std::numbers::pi;
using Polynomial = std::array<double, 3>; ///< In z^-1.

constexpr double kLargestPoleRadius = 0.99999;

constexpr double square(double x)
{
    return x * x;
}

/// Maps the roots of s^2 + linear s + constant through z = e^(s / fs), and each radius through `limit`.
template <typename Limit>
Polynomial matchedRoots(double linear, double constant, double fs, Limit limit)
{
    const double centre = -linear / 2.0;
    const double discriminant = square(centre) - constant;
    const double spread = std::sqrt(std::abs(discriminant));
    // Complex roots: the real part sets the radius and the imaginary part the angle. For s^2 + 2s
    // + 5 at an fs of 1, the centre is -1 and the spread 2, which gives radius 0.368 and angle 2,
    // so {1, 0.306, 0.135}.
    if (discriminant < 0.0) {
        const double radius = limit(std::exp(centre / fs));
        return {1.0, -2.0 * radius * std::cos(spread / fs), square(radius)};
    }
    const double first = limit(std::exp((centre - spread) / fs));
    const double second = limit(std::exp((centre + spread) / fs));
    return {1.0, -(first + second), first * second};
}

double gainAtNyquist(const BiquadCoefficients& c)
{
    // At Nyquist z^-1 is -1, so the odd terms change sign.
    return std::abs((c.b0 - c.b1 + c.b2) / (1.0 - c.a1 + c.a2));
}

} // namespace

/// A high-pass gives no gain to match, and its numerator comes out as zero.
BiquadCoefficients matchedZ(const AnalogSection& s, double fs)
{
    // Needs a `num2` other than zero. Zeros keep their radius, since they cannot make a section
    // unstable; poles on or outside the unit circle are pulled inside.
    const Polynomial zeros = matchedRoots(s.num1 / s.num2, s.num0 / s.num2, fs, [](double r) { return r; });
    const Polynomial poles = matchedRoots(s.den1 / s.den2, s.den0 / s.den2, fs,
                                          [](double r) { return r >= 1.0 ? kLargestPoleRadius : r; });
    const double gainAtDc = (1.0 + zeros[1] + zeros[2]) / (1.0 + poles[1] + poles[2]);
    // With `num0` at zero a root at s = 0 lands on z = 1, so `gainAtDc` is zero as well and the
    // quotient would be 0 / 0.
    const double scale = s.num0 == 0.0 ? 0.0 : s.num0 / s.den0 / gainAtDc;
    return {scale, scale * zeros[1], scale * zeros[2], poles[1], poles[2]};
}

BiquadCoefficients bilinearTransform(const AnalogSection& section, double fs, double f0)
{
    // Scaled so that the digital response at `f0` equals the analogue one there; other frequencies
    // are warped.
    const double k = std::tan(pi * f0 / fs) / f0;
    const auto transformed = [k](double s2, double s1, double s0) {
        const double high = square(2.0 * pi) * s2;
        const double middle = 2.0 * pi * k * s1;
        const double low = square(k) * s0;
        return Polynomial{high + middle + low, 2.0 * (low - high), high - middle + low};
    };
    return BiquadCoefficients::normalised(transformed(section.num2, section.num1, section.num0),
                                          transformed(section.den2, section.den1, section.den0));
}

BiquadCoefficients analogToDigital(const AnalogSection& section, double fs, double f0)
{
    const BiquadCoefficients warped = bilinearTransform(section, fs, f0);
    // Also keeps `matchedZ` from dividing by zero.
    if (section.num2 == 0.0)
        return warped;

    const BiquadCoefficients matched = matchedZ(section, fs);
    const auto nyquist = static_cast<float>(pi * fs);
    const double analogue = std::abs(section.numeratorAt(nyquist) / section.denominatorAt(nyquist));
    const double wanted = analogue - gainAtNyquist(matched);
    const double available = gainAtNyquist(warped) - gainAtNyquist(matched);
    // If matched-Z has a Nyquist gain of 0.8, the bilinear one 0.2 and the analogue 0.5, then t is
    // -0.3 / -0.6 = 0.5. Equal differences, both zero included, choose the bilinear design.
    const double t = wanted == available ? 1.0 : std::clamp(wanted / available, 0.0, 1.0);

    // The stable pairs of a1 and a2 form a triangle, so with t from 0 to 1 a blend of two stable
    // sections is stable too.
    const auto blend = [t](double from, double to) { return from + t * (to - from); };
    return {blend(matched.b0, warped.b0), blend(matched.b1, warped.b1), blend(matched.b2, warped.b2),
            blend(matched.a1, warped.a1), blend(matched.a2, warped.a2)};
}

BiquadCoefficients designPeakingBiquad(double gainDb, double f0, double q, double fs)
{
    constexpr double kTiny = 1e-10; // Keeps the quotients below clear of 0 / 0.
    const double peak = std::pow(10.0, std::abs(gainDb) / 20.0) + kTiny;
    const double peak2 = square(peak);
    const double edge2 = peak; // The band's edges lie at half the gain in dB.

    const double w0 = 2.0 * pi * f0 / fs;
    // For a Q of 1 this is 0.618 of the centre; the upper edge would be 1.618 of it.
    const double lowerEdge = w0 * (std::sqrt(1.0 / (4.0 * square(q)) + 1.0) - 1.0 / (2.0 * q));
    const double warpedCentre2 = square(std::tan(w0 / 2.0));
    const double warpedEdge2 = square(std::tan(lowerEdge / 2.0));

    const double width2 = (edge2 - 1.0) / (peak2 - edge2) * square(w0 / q * pi);
    const double distance2 = square(square(pi) - square(w0));
    // The analogue bell's own gain at Nyquist, between 1 and the peak.
    const double nyquist = std::sqrt((width2 * peak2 + distance2) / (width2 + distance2));
    const double headroom = peak2 - square(nyquist);

    const double w2 =
        warpedCentre2 * (std::abs(headroom) <= kTiny ? 1.0 : std::sqrt(headroom / (peak2 - 1.0)));
    const double d = 2.0 * w2 * (peak2 - nyquist - std::sqrt((peak2 - 1.0) * headroom));
    const double a =
        std::sqrt((square(warpedEdge2 - w2) * edge2 - square(warpedEdge2 * nyquist - w2) + warpedEdge2 * d) /
                  (warpedEdge2 * (peak2 - edge2)));
    const double b = std::sqrt(square(a) * peak2 - d);

    // At DC both polynomials sum to 4 * w2, a gain of 1; at Nyquist they give 4 * nyquist and 4,
    // so the analogue gain is met. A cut swaps them, which makes it the exact inverse of the equal
    // boost.
    const Polynomial wide{nyquist + w2 + b, -2.0 * (nyquist - w2), nyquist + w2 - b};
    const Polynomial narrow{1.0 + w2 + a, -2.0 * (1.0 - w2), 1.0 + w2 - a};
    return gainDb >= 0.0 ? BiquadCoefficients::normalised(wide, narrow)
                         : BiquadCoefficients::normalised(narrow, wide);
}

BiquadCoefficients designBandPass(const AnalogSection& section, double fs, double f0)
{
    constexpr double kRadius = 0.25; // About where the fit ends up.
    const BiquadCoefficients c = bilinearTransform(section, fs, f0);
    const std::complex<double> centre = std::polar(1.0, 2.0 * pi * f0 / fs);
    // Moves the zero at z = -1 to -0.25 and rescales so that the gain at the centre is unchanged.
    // It holds only for a numerator with nothing but an s term, whose transform is b0 * (1 -
    // z^-2).
    const double b0 = c.b0 * std::abs((centre + 1.0) / (centre + kRadius));
    return {b0, b0 * (kRadius - 1.0), -b0 * kRadius, c.a1, c.a2};
}

BiquadCoefficients designFirstOrder(bool highPass, double f0, double fs)
{
    const double c = std::cos(2.0 * pi * f0 / fs);
    // Solves for the low-pass whose power is half at `f0`. At a quarter of the sample rate c is 0
    // and alpha 0.732, which puts the pole at 0.268; the high-pass shares that pole.
    const double alpha = std::sqrt(square(c) - 4.0 * c + 3.0) + c - 1.0;
    if (highPass)
        return {.b0 = 1.0 - alpha, .b1 = alpha - 1.0, .a1 = alpha - 1.0};
    return {.b0 = alpha, .a1 = alpha - 1.0};
}

} // namespace kelvanor
