#include "dsp/KernelDesigner.h"

#include "dsp/BandMiss.h"
#include "dsp/CorrectionFilter.h"
#include "dsp/EQBank.h"
#include "dsp/PartitionedConvolver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvanor {

namespace {

using std::size_t;

constexpr double kKaiserBeta = 12.0;
constexpr double kLowestLogMagnitude = -100.0;

constexpr double kCorrectionFloor = 1e-4;
constexpr double kLargestCorrection = 100.0;
/// Hz. What no one hears is left as it is, rather than corrected: a section is free to stray there, and the
/// short kernel would smear its strays into what is heard.
constexpr float kHeldAbove = 20000.0f;
/// Of a band's floor: 20 dB. What the correction follows eases off below the floor over as much again, so
/// that it has no step that so short a kernel would spread over kilohertz.
constexpr double kFadedOutBelow = 0.1;
/// Nepers: 1 dB. A correction may leave no point further off than the sections alone by more, wherever the
/// formula is above the bands' floor or -30 dB, whichever is lower: so far down a loud band may still be
/// heard.
constexpr double kMostWorseAnywhere = 1.0 / (20.0 / std::numbers::ln10);
constexpr double kHeardAnyway = -30.0 / (20.0 / std::numbers::ln10);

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

} // namespace

void KernelDesigner::BandCorrection::set(std::size_t bin, double wanted, double reached, double floor)
{
    // Logs, as the correction takes them: no lower than its floor.
    const double a = std::log(std::max(wanted, kCorrectionFloor));
    const double d = std::log(std::max(reached, kCorrectionFloor));
    // What the kernel follows is the formula, down to 20 dB below the judge's floor. Where the formula is
    // quieter still, a band that is louder is brought down to that level, and one that is quieter is raised
    // towards the formula only as the formula rises through the 20 dB below it: there is no step anywhere.
    const double quiet = std::log(kFadedOutBelow * floor);
    double correction = 0.0;
    if (d >= quiet) {
        correction = std::max(a, quiet) - d;
    } else {
        const double raised = std::clamp((a - quiet) / -std::log(kFadedOutBelow) + 1.0, 0.0, 1.0);
        correction = std::max(a - d, 0.0) * raised;
    }
    correction = std::min(correction, std::log(kLargestCorrection));
    target[bin] = std::isfinite(correction) ? correction : 0.0;
    judged.setPoint(bin, wanted, reached);
}

void KernelDesigner::BandCorrection::setSpot(std::size_t spot, double wanted, double reached)
{
    judged.setPoint(kBins + spot, wanted, reached);
}

void KernelDesigner::Spots::reset(float sampleRate)
{
    hz[0] = JudgedRange::kLowest;
    hz[1] = JudgedRange::highest(sampleRate);
    count = 2;
}

void KernelDesigner::Spots::addRootsOf(std::span<const BiquadCoefficients> sections, float sampleRate)
{
    for (const BiquadCoefficients& c : sections) {
        for (const double w : {rootAngle(c.a1, c.a2), rootAngle(c.b1 / c.b0, c.b2 / c.b0)}) {
            const double at = w * sampleRate / (2.0 * std::numbers::pi);
            if (count < kMost && at > hz[0] && at < hz[1])
                hz[count++] = at;
        }
    }
}

void KernelDesigner::JudgedBins::setPoint(std::size_t point, double wantedMagnitude, double reachedMagnitude)
{
    const auto logOf = [](double magnitude) {
        const double log = std::log(std::max(magnitude, 1e-300));
        return std::isfinite(log) ? log : 0.0;
    };
    wanted[point] = logOf(wantedMagnitude);
    reached[point] = logOf(reachedMagnitude);
}

void KernelDesigner::JudgedBins::clear()
{
    wanted.fill(0.0);
    reached.fill(0.0);
    belowFloor.fill(-INFINITY);
}

void KernelDesigner::JudgedBins::add(const JudgedBins& band, double logFloor)
{
    for (std::size_t k = 0; k < kJudged; ++k) {
        belowFloor[k] = std::max(belowFloor[k], logFloor - band.wanted[k]);
        wanted[k] += band.wanted[k];
        reached[k] += band.reached[k];
    }
}

namespace {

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

const FftTables& fineTables()
{
    static const FftTables tables =
        makeFftTables(KernelDesigner::kBetweenBins * KernelDesigner::kCorrectionPoints);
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

float KernelDesigner::correctionFrequency(std::size_t bin, float sampleRate)
{
    return std::min(binFrequency(static_cast<int>(bin), sampleRate, kCorrectionPoints), kHeldAbove);
}

double KernelDesigner::floorOf(const BandSettings& band, const Prototype& prototype, float sampleRate)
{
    std::vector<double> formula;
    for (size_t k = 0; k < kBins; ++k) {
        const float hz = binFrequency(static_cast<int>(k), sampleRate, kCorrectionPoints);
        if (hz >= JudgedRange::kLowest && hz <= JudgedRange::highest(sampleRate))
            formula.push_back(analogMagnitude(hz, prototype, band.order));
    }
    return JudgedRange::floorOf(band, prototype, formula);
}

void KernelDesigner::designCorrectionKernel(CorrectionFilter& target, const EQBank& bank)
{
    const float rate = bank.getSampleRate();
    const size_t length = target.getLength();

    betweenBins.resize(kBetweenBins * kCorrectionPoints);
    // Each band's correction, on a grid fine enough for the narrowest band that a user can set, and judged
    // also where a band's sections peak or dip more narrowly than that.
    spots.reset(rate);
    for (int index = 0; index < EQBank::kNumBands; ++index) {
        const EQ& band = *bank.getBand(index, 0);
        if (plays(band)) {
            const Sections sections = band.getCoefficients();
            spots.addRootsOf(sections, rate);
        }
    }
    bandCorrections.resize(EQBank::kNumBands);
    for (int index = 0; index < EQBank::kNumBands; ++index) {
        BandCorrection& correction = bandCorrections[static_cast<size_t>(index)];
        correction.target.fill(0.0);
        correction.judged.clear();
        correction.logFloor = 0.0;
        const EQ& band = *bank.getBand(index, 0);
        correction.plays = plays(band);
        if (!correction.plays)
            continue;
        const Prototype prototype = band.getPrototype();
        const double floor = floorOf(band.getSettings(), prototype, rate);
        correction.logFloor = std::log(floor);
        for (size_t k = 0; k < kBins; ++k) {
            const float hz = correctionFrequency(k, rate);
            correction.set(k, analogMagnitude(hz, prototype, band.getOrder()), band.magnitudeAt(hz), floor);
        }
        for (size_t j = 0; j < spots.count; ++j) {
            const auto hz = static_cast<float>(spots.hz[j]);
            correction.setSpot(j, analogMagnitude(hz, prototype, band.getOrder()), band.magnitudeAt(hz));
        }
    }
    // What the kernel follows, of the bands included.
    using Included = std::array<bool, EQBank::kNumBands>;
    const auto targetOf = [&](const Included& included) {
        wanted.assign(kBins, 0.0);
        for (size_t index = 0; index < included.size(); ++index) {
            for (size_t k = 0; included[index] && k < kBins; ++k)
                wanted[k] += bandCorrections[index].target[k];
        }
        return std::span<const double>(wanted);
    };
    // How far those bands miss.
    const auto judgedOf = [&](const Included& included) -> const JudgedBins& {
        judgedBins.clear();
        for (size_t index = 0; index < included.size(); ++index) {
            if (included[index] && bandCorrections[index].plays)
                judgedBins.add(bandCorrections[index].judged, bandCorrections[index].logFloor);
        }
        return judgedBins;
    };

    Included all;
    all.fill(true);
    Correction correction =
        correctionKernel(targetOf(all), judgedOf(all), spots, length, rate, correctionWork, betweenBins);
    // A band too narrow for the short kernel could leave all the others uncorrected. So then only those
    // that it corrects broadly, to within half of what they miss by, are corrected.
    if (!correction.corrects) {
        Included broad{};
        for (size_t index = 0; index < broad.size(); ++index) {
            Included alone{};
            alone[index] = true;
            broad[index] =
                correctionKernel(targetOf(alone), judgedOf(alone), spots, length, rate, correctionWork)
                    .halves;
        }
        correction = correctionKernel(targetOf(broad), judgedOf(all), spots, length, rate, correctionWork,
                                      betweenBins);
    }
    target.setImpulseResponse(correction.taps);
}

KernelDesigner::Correction KernelDesigner::correctionKernel(std::span<const double> target,
                                                            const JudgedBins& bands, const Spots& spots,
                                                            size_t length, float sampleRate,
                                                            CorrectionWork& work, std::span<Complex> between)
{
    // A feature narrower than the short kernel can follow is smeared, and a smeared correction of a narrow
    // resonance may miss by more than none at all, or broadly worsen what was close. So it is kept only if
    // it leaves the bands closer by the judge's measure, and nowhere much further off than they were.
    truncatedMinimumPhase(target, length, work, correctionTables());
    const std::span<double> kernel = std::span(work.taps).first(length);
    const std::span<double> reached = std::span(work.reached).first(target.size());
    double uncorrected = 0.0;
    double corrected = 0.0;
    bool nowhereWorse = true;
    // Where the bands want `wanted` and play `played`, logs both, with the floor `floor`, and the kernel's
    // log magnitude is `correction`.
    const auto judge = [&](double wanted, double played, double floor, double correction) {
        const auto missWith = [&](double by) {
            return std::abs(std::max(wanted, floor) - std::max(played + by, floor));
        };
        uncorrected = std::max(uncorrected, missWith(0.0));
        corrected = std::max(corrected, missWith(correction));
        if (wanted >= std::min(floor, kHeardAnyway)) {
            const double before = std::abs(wanted - played);
            const double after = std::abs(wanted - played - correction);
            nowhereWorse = nowhereWorse && after <= before + kMostWorseAnywhere;
        }
    };
    const auto judged = [&](size_t point, double correction) {
        judge(bands.wanted[point], bands.reached[point], bands.floorAt(point), correction);
    };
    const auto heard = [&](size_t bin) {
        const float hz = binFrequency(static_cast<int>(bin), sampleRate, kCorrectionPoints);
        return hz >= JudgedRange::kLowest && hz <= JudgedRange::highest(sampleRate);
    };
    for (size_t k = 0; k < target.size(); ++k) {
        if (heard(k))
            judged(k, reached[k]);
    }
    for (size_t j = 0; j < spots.count; ++j) {
        const Complex step = std::polar(1.0, -2.0 * std::numbers::pi * spots.hz[j] / sampleRate);
        Complex delay = 1.0;
        Complex response = 0.0;
        for (const double tap : kernel) {
            response += tap * delay;
            delay *= step;
        }
        judged(kBins + j, std::max(0.5 * std::log(std::norm(response)), kLowestLogMagnitude));
    }
    // A zero of the kernel near the unit circle dips more narrowly than the bins are apart. Between them,
    // the bands are as their logs lie between.
    if (between.size() == kBetweenBins * kCorrectionPoints) {
        const std::span<Complex> fine = between;
        std::ranges::fill(fine, 0.0);
        std::copy_n(kernel.begin(), length, fine.begin());
        fftForward(fine, fineTables());
        for (size_t k = 0; k + 1 < target.size(); ++k) {
            if (!heard(k) || !heard(k + 1))
                continue;
            for (size_t i = 1; i < kBetweenBins; ++i) {
                const double share = static_cast<double>(i) / kBetweenBins;
                const auto between = [&](const std::array<double, kJudged>& logs) {
                    return logs[k] + share * (logs[k + 1] - logs[k]);
                };
                const double floor = bands.floorAt(k) + share * (bands.floorAt(k + 1) - bands.floorAt(k));
                judge(between(bands.wanted), between(bands.reached), floor,
                      std::max(0.5 * std::log(std::norm(fine[k * kBetweenBins + i])), kLowestLogMagnitude));
            }
        }
    }
    if (!(corrected < uncorrected) || !nowhereWorse ||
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
