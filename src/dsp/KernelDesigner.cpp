#include "dsp/KernelDesigner.h"

#include "dsp/CorrectionFilter.h"
#include "dsp/EQBank.h"
#include "dsp/PartitionedConvolver.h"

#include <algorithm>
#include <cmath>

namespace kelvanor {

namespace {

using std::size_t;

constexpr double kKaiserBeta = 12.0;
constexpr double kLowestLogMagnitude = -100.0;

constexpr double kCorrectionFloor = 1e-4;
constexpr double kLargestCorrection = 100.0;
/// Where a band blocks (a notch's null, a pass filter's stop band), what its sections reach is left as it is.
constexpr double kBlockedBelow = 0.1;
/// Hz. What no one hears is left as it is, rather than corrected: a section is free to stray there, and the
/// short kernel would smear its strays into what is heard.
constexpr float kHeldAbove = 20000.0f;
/// Hz. The correction is judged from here to where it is held.
constexpr float kHeardFrom = 20.0f;

float binFrequency(int bin, float sampleRate, size_t length)
{
    return static_cast<float>(bin) * sampleRate / static_cast<float>(length);
}

/// Written out in reals, which the compiler can vectorise.
void multiplyBySection(std::span<Complex> bins, AnalogSection section, float sampleRate)
{
    const size_t length = 2 * (bins.size() - 1);
    for (int k = 0; k < static_cast<int>(bins.size()); ++k) {
        const float hz = binFrequency(k, sampleRate, length);
        const Complex n = section.numeratorAt(hz);
        const Complex d = section.denominatorAt(hz);
        const double scale = 1.0 / std::norm(d);
        const double real = (n.real() * d.real() + n.imag() * d.imag()) * scale;
        const double imaginary = (n.imag() * d.real() - n.real() * d.imag()) * scale;
        const Complex h = bins[k];
        bins[k] = {h.real() * real - h.imag() * imaginary, h.real() * imaginary + h.imag() * real};
    }
}

/// An off or bypassed band is left out: it plays nothing, and its prototype is unity.
bool plays(const EQ& band)
{
    return !band.getBypass() && band.getType() != kEQOff;
}

double correction(const EQ& band, const Prototype& prototype, float hz)
{
    const double wanted = analogMagnitude(hz, prototype, band.getOrder());

    // At a null the ratio is noise, and in a stop band it matters to no one. So short a kernel would spread
    // either over kilohertz, into what is heard.
    const int type = band.getType();
    const bool blocks = type == kEQHighPass || type == kEQLowPass || type == kEQBandPass || type == kEQNotch;
    if (blocks && wanted < kBlockedBelow)
        return 1.0;
    return KernelDesigner::correctionRatio(wanted, band.magnitudeAt(hz));
}

/// Maps the scrambled spectrum of a real signal. From each power of two to the next, the second half mirrors
/// the first, so `map` is called for only half of the bins.
template <typename Map>
void mapRealSpectrum(std::span<Complex> bins, Map map)
{
    bins[0] = map(bins[0]);
    for (size_t octave = 1; octave < bins.size(); octave *= 2) {
        for (size_t low = octave, high = 2 * octave - 1; low <= high; ++low, --high) {
            bins[low] = map(bins[low]);
            bins[high] = std::conj(bins[low]);
        }
    }
}

/// From the real cepstrum times its length, with the time of each point in its index, the minimum-phase
/// response times that length, in place.
void foldToMinimumPhase(std::span<Complex> cepstrum, const FftTables& tables)
{
    const size_t half = cepstrum.size() / 2;
    const double scale = 1.0 / static_cast<double>(cepstrum.size());

    // Folding the cepstrum onto positive time moves every zero inside the unit circle.
    for (size_t i = 0; i <= half; ++i)
        cepstrum[i] = cepstrum[i].real() * (i == 0 || i == half ? scale : 2.0 * scale);
    std::ranges::fill(cepstrum.subspan(half + 1), 0.0);

    fftForwardScrambled(cepstrum, tables);
    mapRealSpectrum(cepstrum, [](Complex bin) { return std::polar(std::exp(bin.real()), bin.imag()); });
    fftInverseScrambled(cepstrum, tables);
}

/// Into `work.taps`, the first `length` taps of the minimum-phase response of a log magnitude given from DC
/// to Nyquist, and into `work.reached` the log magnitude that they reach at the same points.
void truncatedMinimumPhase(std::span<const double> logMagnitude, std::size_t length,
                           KernelDesigner::CorrectionWork& work, const FftTables& tables)
{
    const size_t half = logMagnitude.size() - 1;
    const size_t points = 2 * half;
    const std::span<Complex> cepstrum = std::span(work.points).first(points);
    for (size_t k = 0; k <= half; ++k) {
        cepstrum[k] = logMagnitude[k];
        if (k % half != 0)
            cepstrum[points - k] = logMagnitude[k];
    }
    fftInverse(cepstrum, tables);
    foldToMinimumPhase(cepstrum, tables);

    for (size_t i = 0; i < length; ++i)
        work.taps[i] = cepstrum[i].real() / static_cast<double>(points);

    const std::span<Complex> response = cepstrum;
    std::ranges::fill(response, 0.0);
    std::copy_n(work.taps.begin(), length, response.begin());
    fftForward(response, tables);
    for (size_t k = 0; k <= half; ++k)
        work.reached[k] = std::max(0.5 * std::log(std::norm(response[k])), kLowestLogMagnitude);
}

const FftTables& correctionTables()
{
    static const FftTables tables = makeFftTables(KernelDesigner::kCorrectionPoints);
    return tables;
}

} // namespace

void KernelDesigner::designLongKernel(PartitionedConvolver& target, const EQBank& bank, EQProcessMode mode)
{
    response.assign(target.getLength() / 2 + 1, 1.0);
    for (int index = 0; index < EQBank::kNumBands; ++index) {
        const EQ& band = *bank.getBand(index, 0);
        if (!plays(band))
            continue;
        const Prototype prototype = band.getPrototype();
        for (int i = 0; i < sectionCount(band.getOrder()); ++i)
            multiplyBySection(response, prototype[i].reduced(), bank.getSampleRate());
    }
    if (mode != kModeAnaloguePhase) {
        for (Complex& bin : response)
            bin = std::sqrt(std::norm(bin));
    }

    const std::span<double> taps = spectrumToKernel(response);
    if (mode == kModeMinimumPhase)
        minimumPhase(taps);
    target.setImpulseResponse(taps);
}

double KernelDesigner::correctionRatio(double wanted, double reached)
{
    return std::min(std::max(wanted, kCorrectionFloor) / std::max(reached, kCorrectionFloor),
                    kLargestCorrection);
}

float KernelDesigner::correctionFrequency(std::size_t bin, float sampleRate)
{
    return std::min(binFrequency(static_cast<int>(bin), sampleRate, kCorrectionPoints), kHeldAbove);
}

void KernelDesigner::designCorrectionKernel(CorrectionFilter& target, const EQBank& bank)
{
    const float rate = bank.getSampleRate();
    const size_t length = target.getLength();

    // Each band's correction, on a grid fine enough for the narrowest band that a user can set.
    bandCorrections.resize(EQBank::kNumBands);
    for (int index = 0; index < EQBank::kNumBands; ++index) {
        std::vector<double>& ratios = bandCorrections[static_cast<size_t>(index)];
        ratios.assign(kCorrectionPoints / 2 + 1, 1.0);
        const EQ& band = *bank.getBand(index, 0);
        if (!plays(band))
            continue;
        const Prototype prototype = band.getPrototype();
        for (size_t k = 0; k < ratios.size(); ++k)
            ratios[k] = correction(band, prototype, correctionFrequency(k, rate));
    }
    // The log of the correction of the bands included.
    using Included = std::array<bool, EQBank::kNumBands>;
    const auto wantedOf = [&](const Included& included) {
        wanted.assign(kCorrectionPoints / 2 + 1, 1.0);
        for (size_t index = 0; index < included.size(); ++index) {
            for (size_t k = 0; included[index] && k < wanted.size(); ++k)
                wanted[k] *= bandCorrections[index][k];
        }
        for (double& bin : wanted) {
            // An absurd sample rate overflows the formulas, and one such bin would spoil every tap.
            bin = std::isfinite(bin) && bin > 0.0 ? std::log(bin) : 0.0;
        }
        return std::span<const double>(wanted);
    };

    Included all;
    all.fill(true);
    Correction correction = correctionKernel(wantedOf(all), length, rate, correctionWork);
    // A band too narrow for the short kernel could leave all the others uncorrected. So then only those
    // that it corrects broadly, to within half of what they miss by, are corrected.
    if (!correction.corrects) {
        Included broad{};
        for (size_t index = 0; index < broad.size(); ++index) {
            Included alone{};
            alone[index] = true;
            broad[index] = correctionKernel(wantedOf(alone), length, rate, correctionWork).halves;
        }
        correction = correctionKernel(wantedOf(broad), length, rate, correctionWork);
    }
    target.setImpulseResponse(correction.taps);
}

KernelDesigner::Correction KernelDesigner::correctionKernel(std::span<const double> logRatio, size_t length,
                                                            float sampleRate, CorrectionWork& work)
{
    // A feature narrower than the short kernel can follow is smeared, and a smeared correction of a narrow
    // resonance may miss by more than none at all. Whichever comes closer over what is heard is loaded.
    truncatedMinimumPhase(logRatio, length, work, correctionTables());
    const std::span<double> kernel = std::span(work.taps).first(length);
    const std::span<double> reached = std::span(work.reached).first(logRatio.size());
    double uncorrected = 0.0;
    double corrected = 0.0;
    for (size_t k = 0; k < logRatio.size(); ++k) {
        const float hz = binFrequency(static_cast<int>(k), sampleRate, kCorrectionPoints);
        if (hz >= kHeardFrom && hz <= kHeldAbove) {
            uncorrected = std::max(uncorrected, std::abs(logRatio[k]));
            corrected = std::max(corrected, std::abs(reached[k] - logRatio[k]));
        }
    }
    if (!(corrected < uncorrected) ||
        !std::ranges::all_of(kernel, [](double tap) { return std::isfinite(tap); })) {
        std::ranges::fill(kernel, 0.0);
        kernel[0] = 1.0;
        std::ranges::fill(reached, 0.0);
        return {kernel, reached, false, false};
    }
    return {kernel, reached, true, corrected <= 0.5 * uncorrected};
}

std::span<double> KernelDesigner::spectrumToKernel(std::span<const Complex> bins)
{
    const size_t half = bins.size() - 1;
    const size_t length = 2 * half;
    const std::span<Complex> points = workspace(length);
    for (size_t k = 0; k <= half; ++k) {
        // An absurd sample rate overflows the formulas, and one such bin would spoil every tap.
        points[k] = std::isfinite(std::norm(bins[k])) ? bins[k] : 1.0;
        if (k % half != 0)
            points[length - k] = std::conj(points[k]);
    }
    fftInverse(points, tables);

    kernel.resize(length);
    for (size_t i = 0; i < length; ++i)
        kernel[i] = points[i ^ half].real() / static_cast<double>(length);
    applyKaiserWindow(kernel, kKaiserBeta, window);
    return kernel;
}

void KernelDesigner::minimumPhase(std::span<double> taps)
{
    const size_t half = taps.size();
    const std::span<Complex> points = workspace(2 * half);

    std::ranges::copy(taps, points.begin());
    fftForwardScrambled(points, tables);
    mapRealSpectrum(
        points, [](Complex bin) { return std::max(0.5 * std::log(std::norm(bin)), kLowestLogMagnitude); });
    fftInverseScrambled(points, tables);
    foldToMinimumPhase(points, tables);

    const double scale = 1.0 / static_cast<double>(points.size());
    for (size_t i = 0; i < half; ++i)
        taps[i] = points[i].real() * scale;
}

std::span<Complex> KernelDesigner::workspace(size_t points)
{
    if (tables.points() < points)
        tables = makeFftTables(points);
    work.assign(points, 0.0);
    return work;
}

} // namespace kelvanor
