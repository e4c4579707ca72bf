#pragma once

#include "dsp/BiquadCoefficients.h"
#include "dsp/FFT.h"
#include "dsp/FFTEQBank.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <span>
#include <utility>
#include <vector>

namespace kelvanor {

std::ostream& operator<<(std::ostream& stream, const BandSettings& band);

} // namespace kelvanor

namespace kelvanor::test {

using Signal = std::vector<double>;

inline constexpr std::array kAllModes{kModeDigital, kModeDigitalPlus, kModeMinimumPhase, kModeAnaloguePhase,
                                      kModeLinearPhase};

inline constexpr BiquadCoefficients kRinging{0.5, -0.3, 0.2, -1.6, 0.9};

/// A band that is switched on, with no shift and no gain/Q interaction.
BandSettings band(int type, float hz, float gain = 0.0f, float q = 0.707f, int order = 2);

/// A band of type 1 + i % 8, and a sample rate, drawn from the whole of every range, with their ends and the
/// corner at Nyquist or 22.05 kHz often.
std::pair<BandSettings, float> anyBand(std::mt19937& random, int i);

/// Everyday bands of every type, order and a few widths, at `hz`.
std::vector<BandSettings> bandsAt(float hz);

/// The textbook transfer function of a band, its shift and gain/Q interaction included. It shares no code
/// with the product.
Complex analogueFormula(const BandSettings& settings, double hz);

/// The sections that a band loads, as Digital designs them, or Digital+ if `corrected`.
Sections designedSections(const BandSettings& settings, float rate, bool corrected = false);

/// The magnitude of `sections` at `hz`.
double gainOf(std::span<const BiquadCoefficients> sections, double hz, float rate);

/// Digital eases a pass filter's resonance towards 0.707 from 17 kHz to 22.05 kHz, and is measured so.
BandSettings easedInDigital(BandSettings settings);

double decibels(Complex gain);

/// Of a grid of frequencies fine enough for the narrowest miss beside a resonance of Q 50.
inline constexpr double kFineStep = 1.0005;

/// What a band plays at a frequency, in dB.
struct Played {
    double hz;
    double decibels;
};

/// How far what a band plays misses the formula of `settings`, by the designer's own measure: the worst
/// distance in dB, with each side no lower than the band's floor, which follows the band's own level as the
/// designer's rule has it (`JudgedRange`). Infinite if what is played is not finite.
double judgedMiss(const BandSettings& settings, const std::vector<Played>& played);

/// The worst error of a band's own response in Digital, by that measure, from 20 Hz to `highest`, against
/// the formula as Digital eases it, on a grid fine enough for the narrowest miss beside a resonance of Q 50
/// and at the sections' own resonances; or, if more, by how far the band rises above `highest` beyond the
/// designer's headroom.
double digitalError(const BandSettings& settings, float rate, double highest = 20000.0);

/// The same of a spectrum of `bins.size()` points at `rate`, from `lowest` to `highest` Hz, against the
/// formula of `settings`, at every `1 + k / sparseness`th bin k.
double spectrumError(const std::vector<Complex>& bins, double rate, const BandSettings& settings,
                     double lowest = 20.0, double highest = 20000.0, std::size_t sparseness = SIZE_MAX);

/// The same of the plain fit of the band's closed-form start, which the designer may never miss by more;
/// infinite where it is not stable, and no design.
double plainFitError(const BandSettings& settings, float rate, double highest = 20000.0);

Signal noise(std::size_t frames, unsigned seed = 1);
Signal impulse(std::size_t frames, std::size_t at = 0);

/// Infinite if the lengths differ or a value is not finite.
double largestDifference(const Signal& a, const Signal& b);
double peak(const Signal& signal);

/// Frames of the longest impulse response whose spectrum is taken.
inline constexpr std::size_t kLongestSpectrum = std::size_t{1} << 18;

/// A bank with `bands` from index 0 on, designed, and with its first ramp behind it.
struct ReadyBank : FFTEQBank {
    ReadyBank(EQProcessMode mode, const std::vector<BandSettings>& bands, float rate = 48000.0f);

    Signal mono(Signal signal);
    void stereo(Signal& left, Signal& right);

    /// Of `length` frames of the impulse response, a power of two up to `kLongestSpectrum`.
    std::vector<Complex> spectrum(std::size_t length);
};

/// Frames of an impulse response long enough for a band to ring out, a power of two.
std::size_t ringingLength(const BandSettings& settings, float rate);

/// Of `length` frames, a power of two up to `kLongestSpectrum`, of the impulse response of a band's own
/// sections alone, as Digital designs them, or Digital+ if `corrected`.
std::vector<Complex> sectionsSpectrum(const BandSettings& settings, float rate, bool corrected,
                                      std::size_t length);

/// By how many dB Digital+ is at worst further from the formula than Digital, at any bin from 20 Hz to
/// `highest` where the formula is above -30 dB.
double digitalPlusBeyondDigital(const BandSettings& settings, float rate, double highest = 20000.0);

/// By how many dB the level of a sine at `w` through `bank` rises, while `change` changes it, over the larger
/// of its settled levels before and after.
double swellOf(ReadyBank& bank, const std::function<void()>& change, double w);

} // namespace kelvanor::test
