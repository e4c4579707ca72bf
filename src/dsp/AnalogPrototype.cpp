/*
 * Builds a band's analogue filter and reads its response. A second-order section with its corner
 * at 1 is chosen by type, then scaled to the band's frequency and repeated for its order; pass
 * filters alone are completed afterwards. The response functions strip common factors of s from
 * each section, then multiply squared magnitudes or add phases.
 */
#include "dsp/AnalogPrototype.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvanor {

namespace {

constexpr double kFlatShelfQ = 0.707106781;
constexpr double kRootTwo = 1.41421356;
constexpr double kFullQDecibels = 16.0; ///< The gain at which a shelf has its nominal Q.

AnalogSection inverted(const AnalogSection& s)
{
    // The reciprocal, so that a cut mirrors the boost of the same size in dB.
    return {s.den2, s.den1, s.den0, s.num2, s.num1, s.num0};
}

/// The resonance grows with the gain, so that a shelf at 0 dB is flat. The shift shares it out between the
/// zeros and the poles.
AnalogSection shelf(const BandSettings& band)
{
    const double shift = band.q < kFlatShelfQ ? 0.0 : band.shift / 100.0f;
    // A `q` of 2 with a shift of 50 leans by about 0.65, so at 16 dB the zeros get a Q near 1.35
    // and the poles one near 2.65.
    const double lean = (band.q - kFlatShelfQ) * shift;
    const double depth = std::abs(band.gain) / kFullQDecibels;
    const double zeroQ = kFlatShelfQ * std::pow(kRootTwo * (band.q - lean), depth);
    const double poleQ = kFlatShelfQ * std::pow(kRootTwo * (band.q + lean), depth);

    const double a = std::pow(10.0, std::abs(band.gain) / 20.0);
    const bool low = band.type == kEQLowShelf;
    // The zeros have a corner of their own, and the factor sqrt(a) makes `zeroQ` their true Q
    // there: for a low shelf with a = 4 they lie at 2, the poles at 1.
    const AnalogSection boost{low ? 1.0 : a, std::sqrt(a) / zeroQ, low ? a : 1.0, 1.0, 1.0 / poleQ, 1.0};
    return band.gain < 0.0f ? inverted(boost) : boost;
}

AnalogSection peak(const BandSettings& band)
{
    const double a = std::pow(10.0, band.gain / 40.0);
    const auto q = static_cast<float>(interactionQ(band, band.q));
    // Each side takes one factor `a`, so the gain at the corner is a^2, the full `band.gain`: 12
    // dB gives a = 2.0 and a^2 = 4.0.
    if (band.type == kEQBell)
        return {1.0, a / q, 1.0, 1.0, 1.0 / (q * a), 1.0};
    return {0.0, a * a / q, 0.0, 1.0, 1.0f / q, 1.0};
}

/// With its corner at 1.
AnalogSection normalisedSection(const BandSettings& band)
{
    const double damping = 1.0f / band.q;
    switch (band.bypass ? kEQOff : band.type) {
    case kEQOff:
        return {0.0, 0.0, 1.0, 0.0, 0.0, 1.0};
    case kEQHighPass:
        return {1.0, 0.0, 0.0, 1.0, damping, 1.0};
    case kEQLowPass:
        return {0.0, 0.0, 1.0, 1.0, damping, 1.0};
    case kEQNotch:
        return {1.0, 0.0, 1.0, 1.0, damping, 1.0};
    case kEQAllPass:
        return {1.0, -damping, 1.0, 1.0, damping, 1.0};
    case kEQLowShelf:
    case kEQHighShelf:
        return shelf(band);
    case kEQBell:
    case kEQBandPass:
        return peak(band);
    default:
        return {};
    }
}

/// Shares the pass band's gain among the second-order sections, and adds an odd order's first-order one.
void completePassFilter(Prototype& sections, const BandSettings& band)
{
    const int resonant = band.order / 2;
    for (int i = 0; i < resonant; ++i) {
        const double gain = std::pow(10.0, band.gain / (20.0 * resonant));
        sections[i].num2 *= gain;
        sections[i].num0 *= gain;
    }
    if (band.order % 2 != 0) {
        const double f0 = band.frequency;
        const bool high = band.type == kEQHighPass;
        // Both sides carry a spare factor s, as in s^2 / (s^2 + f0 s) for the high-pass, which
        // reduced() takes out.
        sections[resonant] = {high ? 1.0 : 0.0, high ? 0.0 : f0, 0.0, 1.0, f0, 0.0};
    }
}

} // namespace

AnalogSection AnalogSection::reduced() const
{
    if (num0 != 0.0 || den0 != 0.0)
        return *this;
    if (num1 != 0.0 || den1 != 0.0)
        return {0.0, num2, num1, 0.0, den2, den1};
    return {0.0, 0.0, num2, 0.0, 0.0, den2};
}

double AnalogSection::endGain(bool farAbove) const
{
    const std::array numerator{num0, num1, num2};
    const std::array denominator{den0, den1, den2};
    // The term that rules at that end: the lowest power at DC, the highest far above.
    const auto ruling = [farAbove](const std::array<double, 3>& c) {
        for (int i = 0; i < 3; ++i) {
            const int power = farAbove ? 2 - i : i;
            if (c[power] != 0.0)
                return power;
        }
        return -1;
    };
    const int n = ruling(numerator);
    const int d = ruling(denominator);
    if (n < 0 || d < 0)
        return 0.0;
    // A low-pass has n = d = 0 at DC, but n = 0 and d = 2 far above, where its gain is therefore
    // 0.
    if (n != d)
        return (n > d) == farAbove ? INFINITY : 0.0;
    return std::abs(numerator[n] / denominator[d]);
}

Prototype analogPrototype(const BandSettings& band)
{
    const AnalogSection s = normalisedSection(band);
    const float f0 = band.frequency;
    // Kept in float like the square in numeratorAt(), so that a notch is exactly 0 at its corner,
    // which analogPhase() tests for.
    const float squared = f0 * f0;

    Prototype sections;
    // Puts s / f0 for s and multiplies both sides by f0^2. The order must not exceed `kMaxOrder`,
    // which fills the whole array.
    std::fill_n(sections.begin(), sectionCount(band.order),
                AnalogSection{s.num2, s.num1 * f0, s.num0 * squared, s.den2, s.den1 * f0, s.den0 * squared});
    if (band.isPassFilter() && !band.bypass)
        completePassFilter(sections, band);
    return sections;
}

float magnitudeOfRatio(double numeratorSquared, double denominatorSquared)
{
    if (denominatorSquared == 0.0)
        return numeratorSquared == 0.0 ? 1.0f : 0.0f;
    return static_cast<float>(std::sqrt(numeratorSquared / denominatorSquared));
}

float analogMagnitude(float f, const Prototype& sections, int order)
{
    double numerator = 1.0;
    double denominator = 1.0;
    for (int i = 0; i < sectionCount(order); ++i) {
        const AnalogSection section = sections[i].reduced();
        numerator *= std::norm(section.numeratorAt(f));
        denominator *= std::norm(section.denominatorAt(f));
    }
    return magnitudeOfRatio(numerator, denominator);
}

float analogPhase(float f, const Prototype& sections, int order)
{
    double phase = 0.0;
    for (int i = 0; i < sectionCount(order); ++i) {
        const AnalogSection section = sections[i].reduced();
        // The product with the conjugate has the phase of the quotient, without a division by zero
        // at a pole.
        const std::complex<double> direction = section.numeratorAt(f) * std::conj(section.denominatorAt(f));
        // At a notch's centre the phase jumps from -pi/2 to pi/2, and the upper value is taken.
        phase += direction == 0.0 ? std::numbers::pi / 2.0 : std::arg(direction);
    }
    return static_cast<float>(phase);
}

double interactionQ(double a, double q, double m)
{
    // q sqrt((1 - g^-2) / (1 - a^-2)) for a below 1 and g = a^(1 / m). Both differences vanish at 0 dB.
    const double exponent = 2.0 * std::abs(std::log(a));
    // With m = 1 the Q is unchanged; 12 dB of gain and 6 dB of musicality raise it about 2.2
    // times. A boost and an equal cut get the same Q, as only the size of log(a) counts.
    return exponent == 0.0 ? q : q * std::sqrt(std::expm1(exponent / m) / std::expm1(exponent));
}

double interactionQ(const BandSettings& band, double q)
{
    return interactionQ(std::pow(10.0, band.gain / 40.0), q, std::pow(10.0, band.musicality / -20.0));
}

} // namespace kelvanor
