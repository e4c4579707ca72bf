#pragma once

#include "dsp/AnalogPrototype.h"
#include "dsp/BiquadCoefficients.h"

#include <complex>
#include <functional>
#include <span>
#include <vector>

namespace kelvanor {

/// What a band runs: its first `count` sections.
struct BandDesign {
    Sections sections;
    int count = 1;
};

/// Where the analogue formula of a band is judged, and how deep. Every level of a shelf, a bell or an
/// all-pass is its shape, as deep as its cut goes: it counts down to 20 dB below its quietest point, so
/// that a null where the formula has none shows, but no deeper than 80 dB below its own level, the louder
/// of its loudest point and its untouched side, where a resonant shelf's dip can reach and no one hears it.
/// A pass filter and a notch fall away to nothing, and count down to 20 dB below their pass band: beneath
/// that lie a stop band and the sides of a null, whose exact depth no one hears. But a notch is there for its
/// depth, and at its centre counts down to 40 dB below. A band-pass is there for its skirts, and counts down
/// to 40 dB below its peak.
struct JudgedRange {
    static constexpr double kLowest = 20.0;         ///< Hz
    static constexpr double kHighest = 20000.0;     ///< Hz, at 44.1 kHz and above
    static constexpr double kShareOfLowRate = 0.45; ///< The highest, below 44.1 kHz.
    static constexpr double kDepth = 0.1;           ///< 20 dB, below a shelf's or bell's quietest.
    static constexpr double kPassDepth = 0.1;       ///< 20 dB, below a pass band.
    static constexpr double kNarrowDepth = 0.01;    ///< 40 dB, below a notch's level or a band-pass's peak.
    static constexpr double kDeepest = 1e-4;        ///< 80 dB, below a shelf's or bell's own level.

    /// Hz
    static double highest(double sampleRate);
    /// The magnitude below which all of a band's levels count as this one, from its prototype and its
    /// formula's magnitudes over the range.
    static double floorOf(const BandSettings& band, const Prototype& prototype,
                          std::span<const double> formula);
    /// The level of a band's untouched side, from its prototype: the larger of its gains at DC and far above,
    /// which for a band-pass is 0.
    static double levelOf(const BandSettings& band, const Prototype& prototype);
    /// Whether every level of such a band is its shape.
    static bool followedEverywhere(const BandSettings& band);
};

/// The one measure of how far a band's sections miss its analogue formula: the worst distance in dB between
/// the two, each no lower than the band's floor, over the range that `JudgedRange` gives, or how far they
/// rise above it beyond `kHeadroom`, if that is more. Its grid is dense on a log scale, about each resonance
/// of the formula, wherever the formula is steep, and at each resonance and null of the sections judged, so
/// that no narrow peak or dip of either lies between its points. Every design that a band may load is kept or
/// not by it, and the tests' and the survey's figures are measured by the same rule. [control thread]
class BandMiss {
public:
    /// `band` as its design follows it, Digital's eased resonance included.
    BandMiss(const BandSettings& band, double sampleRate);

    /// Of a band that runs all of `sections`, which need not be alike; infinite if one is not finite.
    double operator()(std::span<const BiquadCoefficients> sections) const;
    double operator()(const BandDesign& design) const;
    /// The same, with the band's magnitude at each w, in radians a sample, multiplied by `after(w)`.
    double operator()(std::span<const BiquadCoefficients> sections,
                      const std::function<double(double)>& after) const;

    /// dB by which `sections` peak above the judged range, up to Nyquist, over the formula's loudest level
    /// anywhere, or over 0 dB if that is less.
    double strayAbove(std::span<const BiquadCoefficients> sections) const;
    /// dB of that which count for nothing. Beyond, each dB counts as a dB of miss: no one hears it, but what
    /// comes after may clip, and a pole left on the unit circle there rings without end.
    static constexpr double kHeadroom = 12.0;

    /// The formula's magnitude at w, radians a sample.
    double formulaAt(double w) const;
    double floor() const { return floorLevel; }
    double sampleRate() const { return rate; }

private:
    struct Point {
        double w;
        std::complex<double> z;
        double wanted;      ///< The formula, no lower than the floor.
        double floor = 0.0; ///< A floor of its own, where positive.
    };

    /// To `at`, sorted, and the formula's magnitudes there, points between any two neighbours where the
    /// formula, no lower than `floor`, moves by too much from one to the next: the flanks of a deep dip are
    /// steeper than any fixed grid.
    void addSteepPoints(std::vector<double>& at, std::vector<double>& formula, double floor) const;
    template <typename After>
    double missOf(std::span<const BiquadCoefficients> sections, After after) const;

    Prototype prototype;
    int order;
    double rate;
    double lowest;  ///< Radians a sample
    double highest; ///< Radians a sample
    double floorLevel = 0.0;
    double loudest = 1.0; ///< Of the formula up to Nyquist, or 1 if it is quieter.
    std::vector<Point> points;
    std::vector<std::complex<double>> above; ///< Up to Nyquist.
};

} // namespace kelvanor
