/*
 * Builds test bands and signals, works out the response a band should have from its analogue
 * formula, and boils the distance between that and a filter's real response down to one number in
 * dB. Responses come by two routes: straight from designed sections through gainOf, or from a
 * ReadyBank's impulse response through an FFT. Both end as a list of Played points that judgedMiss
 * holds against analogueFormula. What cannot be measured, such as a NaN there, becomes infinity,
 * so that a test's upper bound fails on it. Banks keep their filter state between calls, so
 * successive signals are heard as one stream.
 */
#include "dsp/Measuring.h"

#include "dsp/BandMiss.h"
#include "dsp/KelvanorEQ.h"
#include "dsp/PlainFit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <random>

namespace kelvanor {

// Leaves out the bypass flag, so two bands that differ in nothing else print alike.
std::ostream& operator<<(std::ostream& stream, const BandSettings& band)
{
    return stream << "type " << band.type << ", order " << band.order << ", " << band.frequency << " Hz, "
                  << band.gain << " dB, Q " << band.q << ", shift " << band.shift << ", interaction "
                  << band.musicality;
}

} // namespace kelvanor

namespace kelvanor::test {

BandSettings band(int type, float hz, float gain, float q, int order)
{
    return {.type = type, .order = order, .bypass = 0, .frequency = hz, .gain = gain, .q = q, .shift = 0.0f};
}

// The excess of Q over 0.707 shrinks with the cube of the distance left to 22.05 kHz. At 19,525 Hz
// half the way is left, so a Q of 8.707 becomes 0.707 + 8 * 0.125 = 1.707. At 17 kHz the factor is
// 1, so the curve joins without a step; from 22.05 kHz on it is 0.
BandSettings easedInDigital(BandSettings settings)
{
    if (settings.isPassFilter() && settings.frequency > 17000.0f) {
        const double left = std::clamp((22050.0 - settings.frequency) / 5050.0, 0.0, 1.0);
        settings.q = static_cast<float>((settings.q - 0.707) * left * left * left + 0.707);
    }
    return settings;
}

// Works in two passes: the formula's magnitudes at all points set the floor, then each point's two
// levels are raised to that floor and compared. With a floor of -20 dB, -35 dB played against -28
// dB wanted is no miss, but against -10 dB wanted it is one of 10 dB.
double judgedMiss(const BandSettings& settings, const std::vector<Played>& played)
{
    std::vector<double> formula(played.size());
    std::ranges::transform(played, formula.begin(),
                           [&](const Played& p) { return std::abs(analogueFormula(settings, p.hz)); });
    double floor = 0.0;
    // minmax needs at least one element; with nothing played the loop below does not run either,
    // and the miss is 0.
    if (!formula.empty()) {
        const auto [quietest, loudest] = std::ranges::minmax(formula);
        // The untouched side's level, far below and far above the corner.
        const double level = std::max(std::abs(analogueFormula(settings, 1e-6 * settings.frequency)),
                                      std::abs(analogueFormula(settings, 1e6 * settings.frequency)));
        if (JudgedRange::followedEverywhere(settings))
            floor =
                std::max(JudgedRange::kDepth * quietest, JudgedRange::kDeepest * std::max(loudest, level));
        else if (settings.type == kEQBandPass)
            floor = JudgedRange::kNarrowDepth * loudest;
        else
            floor = JudgedRange::kPassDepth * level;
    }
    // A notch counts down to 40 dB below its level at its centre.
    const bool deep = settings.type == kEQNotch;
    double worst = 0.0;
    for (std::size_t i = 0; i < played.size(); ++i) {
        // The exact comparison holds only for a point played at the corner itself, as
        // sectionsError adds one; a grid point close by keeps the ordinary floor.
        const bool centre = deep && played[i].hz == settings.frequency;
        // The ratio swaps kPassDepth for kNarrowDepth in a floor that was set as kPassDepth *
        // level.
        const double floorDb =
            20.0 * std::log10(centre ? JudgedRange::kNarrowDepth / JudgedRange::kPassDepth * floor : floor);
        // A null of the formula gives minus infinity here, which the floor replaces. The level
        // stands first in both calls to max because max returns its first argument when a NaN
        // makes the comparison false, so a NaN gets through to the error.
        const double wanted = std::max(20.0 * std::log10(formula[i]), floorDb);
        const double error = std::abs(std::max(played[i].decibels, floorDb) - wanted);
        // Negated so that a NaN error, for which each comparison is false, enters the branch too.
        // Once worst is infinite it stays so.
        if (!(error <= worst))
            worst = std::isnan(error) ? INFINITY : error;
    }
    return worst;
}

namespace {

// Shared by designedSections and sectionsSpectrum, so that both look at the same design. The
// update follows the three setters, so that it has all of them to work from.
void design(KelvanorEQ& filter, const BandSettings& settings, float rate, bool corrected)
{
    filter.setSampleRate(rate);
    filter.setSettings(settings);
    filter.setCorrected(corrected);
    filter.update(true);
}

} // namespace

Sections designedSections(const BandSettings& settings, float rate, bool corrected)
{
    KelvanorEQ filter;
    design(filter, settings, rate, corrected);
    return filter.getCoefficients();
}

// Sections run in series, so their magnitudes multiply; none at all gives 1. The frequency becomes
// an angle per sample: 12 kHz at 48 kHz is pi / 2, and Nyquist is pi.
double gainOf(std::span<const BiquadCoefficients> sections, double hz, float rate)
{
    double gain = 1.0;
    for (const BiquadCoefficients& section : sections)
        gain *= section.gainAt(2.0 * std::numbers::pi * hz / rate);
    return gain;
}

namespace {

/// dB by which `sections` rise above `highest`, up to Nyquist, over the formula's loudest level, or 0 dB.
double strayAbove(const BandSettings& settings, float rate, double highest,
                  std::span<const BiquadCoefficients> sections)
{
    const auto gainAt = [&](double hz) { return gainOf(sections, hz, rate); };
    // Starts from the corner, which the grid may step over, and from 0 dB, so that a band which
    // only cuts is still allowed unity gain.
    double loudest = std::max(1.0, std::abs(analogueFormula(settings, settings.frequency)));
    double loudestAt = settings.frequency;
    for (double hz = 20.0; hz < 0.5 * rate; hz *= kFineStep) {
        if (const double level = std::abs(analogueFormula(settings, hz)); level > loudest) {
            loudest = level;
            loudestAt = hz;
        }
    }
    // A resonance can be narrower than the grid: its peak between the loudest point's neighbours, by a
    // ternary search on a log scale.
    const auto levelAt = [&](double logHz) { return std::abs(analogueFormula(settings, std::exp(logHz))); };
    double low = std::log(loudestAt / kFineStep);
    double high = std::log(loudestAt * kFineStep);
    // Each step keeps two thirds of the bracket, so 60 steps narrow it by a factor of about 4e10.
    // It relies on there being a single peak between the neighbours.
    for (int step = 0; step < 60; ++step) {
        const double third = (high - low) / 3.0;
        if (levelAt(low + third) > levelAt(high - third))
            high -= third;
        else
            low += third;
    }
    // The earlier maximum stays in play, so the search can only raise the level.
    loudest = std::max(loudest, levelAt(0.5 * (low + high)));
    double most = 0.0;
    for (double hz = highest; hz < 0.5 * rate; hz *= kFineStep)
        most = std::max(most, gainAt(hz));
    // The loop above stops short of Nyquist, so it is added by itself.
    most = std::max(most, gainAt(0.5 * rate));
    // A pole close to the unit circle can peak between two grid points, so each section is also
    // asked at its own resonance.
    for (const BiquadCoefficients& c : sections) {
        if (const double hz = rootAngle(c.a1, c.a2) * rate / (2.0 * std::numbers::pi); hz > highest)
            most = std::max(most, gainAt(hz));
    }
    const double stray = 20.0 * std::log10(most / loudest);
    return std::isnan(stray) ? INFINITY : std::max(stray, 0.0);
}

/// The worst miss of `sections` on the fine grid, at the band's corner, and at each of their own resonances
/// and nulls, which can be narrower than any grid.
double sectionsError(const BandSettings& settings, float rate, double highest,
                     std::span<const BiquadCoefficients> sections)
{
    std::vector<Played> played;
    const auto play = [&](double hz) {
        // Written as a negation so that a NaN frequency is dropped as well, as can come from
        // dividing by a b0 of zero below.
        if (!(hz >= 20.0 && hz <= highest))
            return;
        played.push_back({hz, 20.0 * std::log10(gainOf(sections, hz, rate))});
    };
    for (double hz = 20.0; hz <= highest; hz *= kFineStep)
        play(hz);
    play(settings.frequency);
    for (const BiquadCoefficients& c : sections) {
        // The numerator is divided by b0 to bring it to the form of the denominator, whose leading
        // coefficient is 1; the same function then serves for poles and zeros.
        for (const double w : {rootAngle(c.a1, c.a2), rootAngle(c.b1 / c.b0, c.b2 / c.b0)})
            play(w * rate / (2.0 * std::numbers::pi));
    }
    // Only the formula's side is eased here; the sections were designed from the settings as
    // given. A stray within the headroom turns negative and so cannot outweigh the miss.
    return std::max(judgedMiss(easedInDigital(settings), played),
                    strayAbove(easedInDigital(settings), rate, highest, sections) - BandMiss::kHeadroom);
}

} // namespace

double digitalError(const BandSettings& settings, float rate, double highest)
{
    return sectionsError(settings, rate, highest, designedSections(settings, rate));
}

double plainFitError(const BandSettings& settings, float rate, double highest)
{
    const BandDesign design = plainFit(settings, rate);
    const std::span sections = std::span(design.sections).first(design.count);
    // Has to be asked separately: the magnitude of an unstable section can be finite and even
    // close to the formula, though the filter would run away. Only the first `count` sections
    // belong to the design.
    if (!std::ranges::all_of(sections, [](const BiquadCoefficients& c) { return c.isStable(); }))
        return INFINITY;
    return sectionsError(settings, rate, highest, sections);
}

double spectrumError(const std::vector<Complex>& bins, double rate, const BandSettings& settings,
                     double lowest, double highest, std::size_t sparseness)
{
    const double spacing = rate / static_cast<double>(bins.size());
    std::vector<Played> played;
    // At 48 kHz, 4096 bins lie 11.72 Hz apart, so from 20 Hz the first is bin 2, at 23.4 Hz. With
    // a sparseness of 32, bins below 32 are all taken, then the stride grows: 2 at bin 32, 11 at
    // bin 320. A sparseness of SIZE_MAX keeps it at 1. It must not be 0, and `highest` must stay
    // below `rate`, or k would leave the bins.
    for (auto k = static_cast<std::size_t>(std::ceil(lowest / spacing)); k * spacing <= highest;
         k += 1 + k / sparseness)
        played.push_back({static_cast<double>(k) * spacing, decibels(bins[k])});
    return judgedMiss(settings, played);
}

std::pair<BandSettings, float> anyBand(std::mt19937& random, int i)
{
    const auto oneOf = [&](std::initializer_list<float> values) {
        return values.begin()[random() % values.size()];
    };
    // Gives 0 and 1 about a third of the time each, and otherwise a fraction between them; this is
    // what brings up the ends of each range so often.
    const auto share = [&] { return oneOf({0.0f, 1.0f, std::ldexp(static_cast<float>(random()), -32)}); };
    // Even on a log scale: a share of 0.5 between 20 and 20,000 gives 632, the geometric mean.
    const auto between = [&](float low, float high) { return low * std::pow(high / low, share()); };

    const float rate = oneOf({8000, 11025, 16000, 22050, 32000, 44100, 48000, 96000, 192000, 384000});
    BandSettings settings = band(1 + i % kEQAllPass, between(5.0f, 22050.0f));
    settings.frequency = oneOf({settings.frequency, between(20.0f, 20000.0f), std::min(rate / 2, 22050.0f)});
    settings.order = settings.isPassFilter() ? 1 + static_cast<int>(random() % kMaxOrder) : 2;
    // The size is spread either by ratio or evenly, and is at least 0.01 dB, so the gain is never
    // exactly 0.
    settings.gain = oneOf({-1.0f, 1.0f}) * oneOf({between(0.01f, 36.0f), 36.0f * share() + 0.01f});
    settings.q = between(0.1f, 50.0f);
    settings.shift = 200.0f * share() - 100.0f;
    settings.musicality = 12.0f * share();
    return {settings, rate};
}

namespace {

/// The Q of a bell after the gain/Q interaction, step by step as the formula has it.
double interactedQ(double a, double q, double m)
{
    a = std::min(a, 1.0 / a);
    // A flat bell would end in 0 / 0 below.
    if (a == 1.0)
        return q;
    const double b = (1.0 - 1.0 / (a * a)) / (q * q) - 2.0;
    const double f = (-b - std::sqrt(b * b - 4.0)) / 2.0;
    const double g = std::pow(a, 1.0 / m);
    return std::sqrt((1.0 - 1.0 / (g * g)) / (2.0 - (f * f + 1.0) / f));
}

} // namespace

std::vector<BandSettings> bandsAt(float hz)
{
    std::vector<BandSettings> bands;
    for (int order = 1; order <= kMaxOrder; ++order) {
        // True for orders 1, 4, 5 and 8, so that odd and even orders each get both a resonant and
        // a damped Q.
        const bool resonant = order % 4 < 2;
        bands.push_back(band(kEQHighPass, hz, 0.0f, resonant ? 1.2f : 0.5f, order));
        bands.push_back(band(kEQLowPass, hz, 0.0f, resonant ? 1.2f : 0.5f, order));
    }
    for (const float gain : {-12.0f, 12.0f}) {
        bands.insert(bands.end(), {band(kEQBell, hz, gain, 0.3f), band(kEQBell, hz, gain, 5.0f),
                                   band(kEQLowShelf, hz, gain, gain > 0.0f ? 0.5f : 1.2f),
                                   band(kEQHighShelf, hz, gain, gain > 0.0f ? 1.2f : 0.5f)});
    }
    bands.insert(bands.end(), {band(kEQNotch, hz, 0.0f, 0.3f), band(kEQNotch, hz, 0.0f, 5.0f),
                               band(kEQBandPass, hz, 12.0f, 5.0f)});
    return bands;
}

Complex analogueFormula(const BandSettings& settings, double hz)
{
    // Frequency relative to the corner, on the imaginary axis: at the corner s is i, and s * s + 1
    // vanishes.
    const Complex s(0.0, hz / settings.frequency);
    const double q = settings.q;
    const double gain = std::pow(10.0, settings.gain / 20.0);
    const auto resonator = [s](double quality) { return s * s + s / quality + 1.0; };

    if (settings.isPassFilter()) {
        const Complex slope = settings.type == kEQHighPass ? s : 1.0;
        // An odd order has one first-order factor, and each further pair of orders a resonator of
        // the same Q: order 5 is one plus two. Order 1 therefore uses neither Q nor gain.
        Complex h = settings.order % 2 != 0 ? slope / (s + 1.0) : 1.0;
        for (int i = 0; i < settings.order / 2; ++i)
            h *= slope * slope / resonator(q);
        return settings.order > 1 ? h * gain : h;
    }
    if (settings.isShelf()) {
        // The shift moves the excess of Q over 1 / sqrt(2) from the zeros to the poles, or back.
        const double flat = std::sqrt(0.5);
        const double lean = q < 0.707106781 ? 0.0 : (q - flat) * settings.shift / 100.0;
        // The exponent blends Q in with the gain: at 0 dB both Qs are 1 / sqrt(2) whatever the
        // setting, at 16 dB they are q - lean and q + lean themselves, and beyond that they
        // overshoot.
        const double depth = std::abs(settings.gain) / 16.0;
        const double zeroQ = flat * std::pow(std::sqrt(2.0) * (q - lean), depth);
        const double poleQ = flat * std::pow(std::sqrt(2.0) * (q + lean), depth);
        // The shelf is built as a boost, and inverted for a cut, so that equal cuts and boosts
        // cancel exactly.
        const double size = std::max(gain, 1.0 / gain);
        const Complex ends = settings.type == kEQLowShelf ? s * s + size : size * s * s + 1.0;
        const Complex boost = (ends + s * std::sqrt(size) / zeroQ) / resonator(poleQ);
        return gain < 1.0 ? 1.0 / boost : boost;
    }
    const double a = std::sqrt(gain);
    const double peakQ = interactedQ(a, q, std::pow(10.0, -settings.musicality / 20.0));
    // At the corner only the s / Q terms are left, so a bell gives a * a, the full gain, a notch 0
    // and a band-pass the gain. The all-pass divides two conjugates, hence a magnitude of 1.
    switch (settings.type) {
    case kEQBell:
        return resonator(peakQ / a) / resonator(peakQ * a);
    case kEQNotch:
        return (s * s + 1.0) / resonator(q);
    case kEQBandPass:
        return gain * s / peakQ / resonator(peakQ);
    case kEQAllPass:
        return resonator(-q) / resonator(q);
    default:
        return 1.0;
    }
}

// Takes the squared magnitude, hence 10 rather than 20. Zero gives minus infinity, which
// judgedMiss raises to its floor.
double decibels(Complex gain)
{
    return 10.0 * std::log10(std::norm(gain));
}

// Maps the generator's 32 bits evenly to -1 up to just below 1; the same seed gives the same
// signal.
Signal noise(std::size_t frames, unsigned seed)
{
    std::mt19937 random(seed);
    Signal signal(frames);
    for (double& sample : signal)
        sample = std::ldexp(static_cast<double>(random()), -31) - 1.0;
    return signal;
}

// `at` must be less than `frames`, as the write is not checked.
Signal impulse(std::size_t frames, std::size_t at)
{
    Signal signal(frames);
    signal[at] = 1.0;
    return signal;
}

double largestDifference(const Signal& a, const Signal& b)
{
    if (a.size() != b.size())
        return INFINITY;
    double largest = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double difference = std::abs(a[i] - b[i]);
        // max would pass over a NaN and report the rest as a match. Equal infinities also end
        // here, as their difference is NaN.
        if (std::isnan(difference))
            return INFINITY;
        largest = std::max(largest, difference);
    }
    return largest;
}

// Compares with silence, so a NaN or infinite sample gives infinity, and an empty signal 0.
double peak(const Signal& signal)
{
    return largestDifference(signal, Signal(signal.size()));
}

// A band's place in the vector is its index in the bank. The mode is set after the bands, as the
// tests do again whenever they change one, and the history is cleared last.
ReadyBank::ReadyBank(EQProcessMode mode, const std::vector<BandSettings>& bands, float rate)
{
    setSampleRate(rate);
    for (int index = 0; index < std::ssize(bands); ++index)
        setSettings(bands[index], index, kAllChannels);
    setMode(mode);
    clearHistory();
}

// Works in place on its own copy. The bank's state carries over, so consecutive calls act as one
// unbroken signal.
Signal ReadyBank::mono(Signal signal)
{
    double* const channel = signal.data();
    processDouble(&channel, static_cast<int>(signal.size()), 1);
    return signal;
}

// Overwrites both signals; `right` must have at least as many frames as `left`.
void ReadyBank::stereo(Signal& left, Signal& right)
{
    const std::array channels{left.data(), right.data()};
    processDouble(channels.data(), static_cast<int>(left.size()), 2);
}

// The impulse follows whatever the bank has played, so ask a bank that has fallen silent. The
// tables are made once, for the longest length, and serve the shorter ones too.
std::vector<Complex> ReadyBank::spectrum(std::size_t length)
{
    static const FftTables tables = makeFftTables(kLongestSpectrum);
    const Signal response = mono(impulse(length));
    std::vector<Complex> bins(response.begin(), response.end());
    fftForward(bins, tables);
    return bins;
}

// A bell of Q 5 at 20 Hz and 48 kHz gets 48 cycles of 2400 frames, 115,200, which rounds up to
// 131,072. Both limits are powers of two, so the clamp keeps the result one.
std::size_t ringingLength(const BandSettings& settings, float rate)
{
    const double cycles =
        (8.0 + 8.0 * settings.q) * (settings.isPassFilter() ? sectionCount(settings.order) : 1);
    const auto frames = static_cast<std::size_t>(cycles * rate / settings.frequency);
    return std::clamp<std::size_t>(std::bit_ceil(frames), 65536, kLongestSpectrum);
}

std::vector<Complex> sectionsSpectrum(const BandSettings& settings, float rate, bool corrected,
                                      std::size_t length)
{
    KelvanorEQ sections;
    design(sections, settings, rate, corrected);
    // Silence first, while the sections fade in.
    constexpr std::size_t kFadeIn = 4096;
    Signal alone = impulse(kFadeIn + length, kFadeIn);
    sections.processDouble(alone.data(), static_cast<int>(alone.size()));
    static const FftTables tables = makeFftTables(kLongestSpectrum);
    // The transform starts at the impulse itself, so the silent lead-in adds no delay to the
    // phase.
    std::vector<Complex> bins(alone.begin() + kFadeIn, alone.end());
    fftForward(bins, tables);
    return bins;
}

double digitalPlusBeyondDigital(const BandSettings& settings, float rate, double highest)
{
    // Each mode's sections exactly, and the correction as the ratio of the bank's spectrum to that of its
    // sections alone, both cut off alike, where the cut of a band that rings long mostly cancels.
    const Sections digital = designedSections(settings, rate);
    const Sections plus = designedSections(settings, rate, true);
    // Long enough for the slowest pole of either to fall by 120 dB, as far as the spectra reach: a band
    // that rings on leaks its loudest far into its quietest.
    constexpr double kDecay = 120.0 / (20.0 / std::numbers::ln10);
    std::size_t length = ringingLength(settings, rate);
    for (const Sections* sections : {&digital, &plus}) {
        for (const BiquadCoefficients& c : *sections) {
            // Clamped at 0 for complex poles, whose radius is the root of a2; for real ones the
            // larger root decides. A radius of 0.999 needs 13,809 frames, so 16,384.
            const double root = std::sqrt(std::max(c.a1 * c.a1 - 4.0 * c.a2, 0.0));
            const double radius = c.a1 * c.a1 < 4.0 * c.a2
                                      ? std::sqrt(c.a2)
                                      : 0.5 * std::max(std::abs(-c.a1 + root), std::abs(-c.a1 - root));
            // Other radii have no decay time: the logarithm would be infinite, zero or of the
            // wrong sign.
            if (radius > 0.0 && radius < 1.0)
                length =
                    std::max(length, std::bit_ceil(static_cast<std::size_t>(kDecay / -std::log(radius))));
        }
    }
    length = std::min(length, kLongestSpectrum);
    const auto decibelsOf = [&](const Sections& sections, double hz) {
        return 20.0 * std::log10(gainOf(sections, hz, rate));
    };
    const std::vector<Complex> bank = ReadyBank(kModeDigitalPlus, {settings}, rate).spectrum(length);
    // These must be the sections that Digital+ runs, not Digital's, or the ratio below would hold
    // more than the correction.
    const std::vector<Complex> alone = sectionsSpectrum(settings, rate, true, length);
    const double spacing = rate / static_cast<double>(length);
    double worst = -INFINITY;
    for (auto k = static_cast<std::size_t>(std::ceil(20.0 / spacing)); k * spacing <= highest; ++k) {
        const double hz = static_cast<double>(k) * spacing;
        // The formula is not eased here, so for both modes a relaxed resonance counts as a miss.
        const double wanted = decibels(analogueFormula(settings, hz));
        if (wanted > -30.0) {
            const double correction = alone[k] == 0.0 ? 0.0 : decibels(bank[k] / alone[k]);
            // Compares the sizes of the two misses: 0.1 dB in Digital+ against 0.4 dB in Digital
            // counts as -0.3. The result is negative if Digital+ is nearer at each bin, and minus
            // infinity if no bin qualifies.
            worst = std::max(worst, std::abs(decibelsOf(plus, hz) + correction - wanted) -
                                        std::abs(decibelsOf(digital, hz) - wanted));
        }
    }
    return worst;
}

double swellOf(ReadyBank& bank, const std::function<void()>& change, double w)
{
    Signal heard;
    const auto play = [&](int frames) {
        Signal sine(frames);
        // The phase runs on from what was heard before, so the sine itself has no jump at the
        // change, and any swell comes from the bank.
        for (int i = 0; i < frames; ++i)
            sine[i] = std::sin(w * static_cast<double>(std::ssize(heard) + i));
        const Signal out = bank.mono(sine);
        heard.insert(heard.end(), out.begin(), out.end());
    };
    play(2000);
    change();
    play(3000);
    // Exact for a steady sine.
    const auto level = [&](std::size_t i) {
        // For a sine of amplitude A, the square of a sample less the product of its neighbours is
        // (A sin w) squared. While the level moves this can dip below 0, hence the max. w must lie
        // strictly between 0 and pi.
        return std::sqrt(std::max(heard[i] * heard[i] - heard[i - 1] * heard[i + 1], 0.0)) / std::sin(w);
    };
    double highest = 0.0;
    for (std::size_t i = 2000; i + 1 < heard.size(); ++i)
        highest = std::max(highest, level(i));
    // Frame 1990 lies just before the change, and the tenth from the end after the glide. With
    // levels of 1 before and 0.5 after, a peak of 1.1 is a swell of 0.83 dB. The 1e-9 prevents a
    // division by zero if both are silent.
    return decibels(highest / std::max({level(1990), level(heard.size() - 10), 1e-9}));
}

} // namespace kelvanor::test
