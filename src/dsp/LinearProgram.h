#pragma once

#include <optional>
#include <span>
#include <vector>

namespace kelvanor {

/// Maximises c x over free x subject to rows A x <= b, by the simplex method on its dual, which has one
/// equation for each unknown and so stays small however many rows there are. Meant for a handful of unknowns
/// and a few hundred rows. [control thread]
class LinearProgram {
public:
    explicit LinearProgram(int unknowns) : unknowns(unknowns), coefficients(unknowns) {}

    /// Room for `rows` rows in all, so that adding them allocates nothing more.
    void reserve(int rows);

    /// One row, a x <= b; `a` has one value for each unknown. Rows are scaled to unit length.
    void addRow(std::span<const double> a, double b);

    /// One row that every program solved holds, as bounds on the unknowns must be.
    void addStandingRow(std::span<const double> a, double b);

    /// The best x, or nothing if the rows cannot all hold, if c x has no bound, or if the search stalls.
    /// Given a point `near` the answer, it first solves a program of the rows that are tightest there, and
    /// takes in those that its answer breaks, going on from where it stood, until it breaks none: that is
    /// then the answer of the whole. A program like one solved before starts quicker from the rows that
    /// that one ended with: `rows`, if it names any, are taken first in place of the tightest, and are set
    /// to those the answer came from.
    std::optional<std::vector<double>> maximise(std::span<const double> c, std::span<const double> near = {},
                                                std::vector<int>* rows = nullptr) const;

    int rowCount() const { return static_cast<int>(bounds.size()); }

private:
    /// b - A x, of every row.
    std::vector<double> slacksOf(std::span<const double> x) const;

    int unknowns;
    std::vector<std::vector<double>> coefficients; ///< Of each unknown, in every row.
    std::vector<double> bounds;
    std::vector<int> standing;
};

} // namespace kelvanor
