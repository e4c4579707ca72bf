#pragma once

#include "dsp/SectionGoal.h"

#include <array>
#include <span>

namespace kelvanor {

/// Refines a section towards the smallest worst error in dB, by least p-th powers of that error with p rising
/// from 2 to 64 (Levenberg-Marquardt steps on g (1 + x0 z^-1 + x1 z^-2) / (1 + x2 z^-1 + x3 z^-2)). Its grid
/// reaches from 20 Hz to Nyquist at any rate, and is dense where the prototype resonates. [control thread]
class MinimaxFitter {
public:
    explicit MinimaxFitter(const SectionGoal& goal);
    /// Fits one section of a band, with `others` for the rest of its `goal.count` sections, to the whole
    /// band's magnitude, so that its misses can make up for theirs.
    MinimaxFitter(const SectionGoal& goal, std::span<const BiquadCoefficients> others);

    /// The stable section with the least worst error on the grid that the search passed, or `start` itself if
    /// it is no better. `start` must be finite and stable; if `nearBest`, it is close to the least worst
    /// error already, and the search begins at a higher power.
    BiquadCoefficients refined(const BiquadCoefficients& start, bool nearBest = false) const;

    /// The worst of the weighted errors on the grid, in nepers; infinite if `section` is not finite.
    double worstMiss(const BiquadCoefficients& section) const;

private:
    static constexpr int kMostPoints = 256;
    using Parameters = std::array<double, 5>; ///< ln g, x0, x1, x2, x3
    using Residuals = std::array<double, kMostPoints>;

    using Values = std::array<double, kMostPoints>;
    /// Each value of the grid's points in an array of its own, so that they can be taken two at a time. An
    /// odd count is made even by a point that counts for nothing.
    struct Points {
        Values cosw, cos2w, sinw, sin2w;
        Values target;     ///< ln(t^2 + floor^2) / 2, of the sections fitted together
        Values importance; ///< What a miss counts for, for one section.
        Values others2;    ///< The squared magnitude of the sections that are not fitted.
        Values leeway;     ///< Of the error, beyond which it counts as `beyond` does; infinite where heard.
    };

    void addPoints();
    void addPoint(double w);
    static Parameters parametersOf(const BiquadCoefficients& section);
    /// Each point's weighted error, or false if the section is not finite.
    bool residuals(const Parameters& x, Residuals& r) const;
    double worstOf(const Residuals& values) const;

    const SectionGoal& goal;
    int together = 1; ///< How many sections the target is of, fitted or not.
    std::span<const BiquadCoefficients> others;
    double floor2 = 0.0; ///< Of the sections fitted together, squared.
    double beyond = 1.0; ///< What a miss beyond the leeway counts for.
    Points points{};
    int count = 0;
};

} // namespace kelvanor
