#pragma once

#include "dsp/AnalogPrototype.h"
#include "dsp/BiquadFitter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <span>
#include <utility>

namespace kelvanor {

/// x^n, for a small n of 0 or more.
constexpr double integerPower(double x, int n)
{
    double product = 1.0;
    for (int i = 0; i < n; ++i)
        product *= x;
    return product;
}

/// What one digital section should be. Every `w` is in radians a sample.
struct SectionGoal {
    AnalogSection prototype; ///< In radians a second.
    double frequency;        ///< Hz
    double sampleRate;
    int count = 1; ///< How many such sections the band runs. Their errors add up.
    /// Magnitudes of the whole band below which all count as the same. A shelf's dips are heard in full.
    double quietest = 0.1;
    /// Hz, at 44.1 kHz or above; a little above 20 kHz, so that 20 kHz itself counts in full.
    double heardUpTo = 20500.0;
    /// What a miss counts for above that, relative to one below.
    double unheard = 0.2;
    /// Points that the minimax fit adds, evenly spaced up to `heardUpTo`, where a section near Nyquist is
    /// at its worst.
    int edgePoints = 0;
    /// Of the whole band, a floor that the goal's own never lies below: what lies far beneath what the
    /// designs are judged by need not be followed.
    double leastFloor = 0.0;

    /// The fit sees nothing below its first grid point, so it would move such a corner freely.
    bool canBeFitted() const { return frequency >= BiquadFitter::lowestFrequency(sampleRate); }

    /// At Nyquist for a corner above it.
    double corner() const
    {
        return std::min(2.0 * std::numbers::pi * frequency / sampleRate, std::numbers::pi);
    }
    float magnitudeAt(double w) const;
    BiquadFitter::Target target() const;

    /// The top of what is heard, in radians a sample: as high a share of Nyquist as at 44.1 kHz, below it.
    double heardEdge() const;
    /// What a miss at `w` counts for: 1 where it can be heard, `unheard` where it cannot.
    double importance(double w) const;
    /// Nepers, of the whole band: where it cannot be heard, so much more than the prototype counts as
    /// `unheard`, and the rest in full, so that no section strays far up there, to ring or clip.
    static constexpr double kLeeway = 1.4;
    /// A band's miss at `w`, in whatever measure, or any share of it, weighted as above; positive if the
    /// band is too loud. `leeway` is `kLeeway` in that measure.
    double weighted(double w, double miss, double leeway) const;
    /// Magnitudes of one section below which all count as the same.
    double floor() const;

    /// They make the fit's error one in dB, and have it care less for what cannot be heard.
    BiquadFitter::Target listeningWeights() const;

    /// Calls `add` with each frequency, in radians a sample, of a minimax fit's grid: `spread` of them
    /// evenly spaced on a log scale from 20 Hz to Nyquist, `edgePoints` below `heardUpTo`, and `aboutEach`
    /// about each resonance of the prototype of Q 1 or more, over three times its width to either side.
    template <typename Add>
    void forEachGridPoint(int spread, int aboutEach, Add&& add) const;

    /// By how many dB a band of such sections is off at worst, judged in the same way.
    double worstMiss(const BiquadCoefficients& section) const;
    /// The same of a band that runs `sections`, `count` of them, which need not be alike.
    double worstMiss(std::span<const BiquadCoefficients> sections) const;
    /// The same of a band of one section that a filter follows, whose magnitude at w `after` gives.
    double worstMiss(const BiquadCoefficients& section, const std::function<double(double)>& after) const;

    bool operator==(const SectionGoal&) const = default;

private:
    /// With the band's gain at each w multiplied by `after(w)`.
    template <typename After>
    double worstMissOf(std::span<const BiquadCoefficients> sections, After after) const;
};

template <typename Add>
void SectionGoal::forEachGridPoint(int spread, int aboutEach, Add&& add) const
{
    constexpr double kLowest = 20.0;    ///< Hz
    constexpr double kEdgeReach = 0.15; ///< Of the top of what is heard, down from it.
    constexpr double kResonantQ = 1.0;
    constexpr double kResonanceWidths = 3.0;
    using std::numbers::pi;

    const double lowest = 2.0 * pi * kLowest / sampleRate;
    const double logRange = std::log(pi / lowest);
    for (int i = 0; i < spread; ++i)
        add(lowest * std::exp(logRange * i / (spread - 1)));
    const double edge = 2.0 * pi * heardUpTo / sampleRate;
    for (int i = 0; i < edgePoints && edge < pi; ++i)
        add(edge * (1.0 - kEdgeReach * i / std::max(edgePoints - 1, 1)));

    // The natural frequency, in radians a sample, and the Q of s^2 s2 + s s1 + s0; no Q if it has none.
    const auto resonance = [this](double s2, double s1, double s0) {
        if (s2 <= 0.0 || s0 <= 0.0 || s1 <= 0.0)
            return std::pair{0.0, 0.0};
        return std::pair{std::sqrt(s0 / s2) / sampleRate, std::sqrt(s0 * s2) / s1};
    };
    const AnalogSection& s = prototype;
    for (const auto& [w, q] : {resonance(s.num2, s.num1, s.num0), resonance(s.den2, s.den1, s.den0)}) {
        if (q < kResonantQ)
            continue;
        const double reach = kResonanceWidths / (2.0 * q);
        for (int i = 0; i < aboutEach; ++i) {
            const double at = w * std::exp(reach * (2.0 * i / (aboutEach - 1) - 1.0));
            if (at > lowest && at < pi)
                add(at);
        }
    }
}

} // namespace kelvanor
