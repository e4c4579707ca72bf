#pragma once

#include "dsp/SectionGoal.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace kelvanor {

/// A search for the whole of one or two sections' magnitude at once, past the local minima where a fit of
/// their coefficients stops. Their squared magnitude is a ratio of cosine polynomials, N(w) / D(w), and for
/// a given worst miss the N and D that keep within it are the solutions of a linear program. Dinkelbach's
/// iteration of such programs lowers the worst miss to the least that any such ratio reaches on the grid;
/// the sections are then the minimum-phase spectral factors of N and D. [control thread]
class MagnitudeMinimax {
public:
    static constexpr int kMostSections = 2;

    /// Above what is heard, the sections are kept from falling far below the target, so that no null falls
    /// where the band is loud; or, where the target resonates at Nyquist, only from falling far below the
    /// louder of its level far above and its level at the top of what is heard, so that they need not follow
    /// the resonance up, which no one hears.
    enum class Above { kFollowed, kHeldToHeard };

    /// Fits `sections` sections (1 or 2) to their share of a band of `goal.count` of them: as many of the
    /// prototype's sections as they stand for, which is by default one each. Two may stand for one, where no
    /// one section can follow it.
    MagnitudeMinimax(const SectionGoal& goal, int sections, int standsFor = 0,
                     Above above = Above::kFollowed);

    /// From the best of `starts`, each repeated to fill the share, or for two that stand for one, each
    /// beside the identity: sections whose worst miss on the grid is
    /// the least that the search reaches, or nothing if it finds none that are stable.
    /// A round that comes within `goodEnough` dB ends the search.
    std::optional<std::vector<BiquadCoefficients>> fitted(std::span<const BiquadCoefficients> starts,
                                                          double goodEnough = 0.0) const;

    /// Whether the sections are held to what is heard anywhere that following would hold them higher.
    bool heldBelowTarget() const { return heldBelow; }

private:
    static constexpr int kMostDegree = 2 * kMostSections;
    using Cosines = std::array<double, kMostDegree + 1>; ///< c_k of sum c_k cos(k w)

    struct Point {
        double w;
        Cosines cosines;   ///< cos(k w)
        Cosines numerator; ///< The same, times (1 - cos w) for each zero held at DC.
        double wanted;     ///< The target's squared magnitude, for the share.
        double least;      ///< Where positive, the squared magnitude's lower bound; none where 0.
        double most;       ///< The most of the squared magnitude that counts towards the worst miss.
        double ceiling;    ///< A bound on the squared magnitude that holds whatever the worst miss.
        /// Where it cannot be heard, and the target stands above its floor, the same bound from below, so
        /// that no null falls where the band is loud; 0 elsewhere. It is taken from no more than
        /// `mostHeldUp`, as `Above` has it.
        double lowest;
        bool heard;
    };
    /// N as a sum over `Point::numerator`, scaled by `scale`, and D over `Point::cosines`, with d_0 = 1.
    struct Solution {
        Cosines numerator;
        Cosines denominator;
        double shortfall = 0.0; ///< Of the ratio that the program aimed at; above 0 if out of reach.
    };
    /// N and D at each point.
    struct Values {
        std::vector<double> numerator;
        std::vector<double> denominator;
    };

    void addPoint(double w);
    /// N over `Point::numerator` if `heldAtDc`, as the unknowns have it, or else over `Point::cosines`.
    Values valuesOf(const Solution& solution, bool heldAtDc = true) const;
    /// The same N over `Point::numerator`, as near as it can be.
    Cosines heldAtDc(const Cosines& numerator) const;
    /// The worst of the ratios that the miss is measured by, where it is heard; infinite if D there, or N
    /// where it has a lower bound, is not positive.
    double worstRatio(const Values& values) const;
    /// `current` is where N and D now are, and lets the program start from its tightest rows, or from
    /// `rows`, those that the round before ended with, which it sets in turn.
    std::optional<Solution> improved(const Values& now, double ratio, const Solution& current,
                                     std::vector<int>& rows) const;
    std::optional<std::vector<BiquadCoefficients>> factored(const Solution& solution) const;

    const SectionGoal& goal;
    int sections;
    int standsFor;
    int degree;
    int zerosAtDc = 0;
    double floor = 0.0;   ///< The share's squared magnitude below which all count as the same.
    double deepest = 0.0; ///< The most that a stop band far below its floor may have, squared.
    /// Squared, for the share: the most that a lower bound above what is heard holds.
    double mostHeldUp = INFINITY;
    bool heldBelow = false;
    double scale = 1.0; ///< Of N's unknowns, so that all are of a size.
    std::vector<Point> points;
};

} // namespace kelvanor
