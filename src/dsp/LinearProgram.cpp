#include "dsp/LinearProgram.h"

#include "dsp/Vectors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace kelvanor {

namespace {

constexpr double kPivotSmallest = 1e-11;
constexpr double kCostTolerance = 1e-10;
constexpr double kFeasible = 1e-9;
constexpr double kNudge = 1e-9; ///< Of the objective's largest value.

/// The dual, min b y subject to A^T y = c and y >= 0, as a simplex tableau: one row for each unknown of the
/// primal and then the reduced costs. The first columns are the artificials, which hold the inverse of the
/// basis throughout; then the right-hand side; then one column for each primal row that has been taken in,
/// so that rows can join a solved program and it goes on from where it stood. Rows are kept whole, with room
/// for every column that may join, so that a pivot runs along them.
class Tableau {
public:
    Tableau(int equations, int capacity)
        : equations(equations),
          height(equations + 1),
          stride(equations + 1 + capacity),
          columns(equations + 1),
          cells(static_cast<std::size_t>(height) * stride, 0.0),
          basis(equations)
    {
        for (int j = 0; j < equations; ++j) {
            at(j, j) = 1.0;
            basis[j] = j;
        }
    }

    int width() const { return columns; }
    double& at(int row, int column) { return cells[static_cast<std::size_t>(row) * stride + column]; }
    double* rowData(int row) { return &cells[static_cast<std::size_t>(row) * stride]; }
    double& cost(int column) { return at(equations, column); }
    double& rhs(int row) { return at(row, equations); }

    /// A column of the equations as they first stood, in terms of the present basis, with its reduced cost.
    void addColumn(std::span<const double> raw, double columnCost)
    {
        const int k = columns++;
        double reduced = columnCost;
        for (int r = 0; r < equations; ++r) {
            double value = 0.0;
            for (int j = 0; j < equations; ++j)
                value += at(r, j) * raw[j];
            at(r, k) = value;
        }
        // The artificials' reduced costs are minus the simplex multipliers, less their own cost.
        for (int j = 0; j < equations; ++j)
            reduced += (cost(j) - artificialCost) * raw[j];
        cost(k) = reduced;
    }

    void pivot(int row, int entering)
    {
        double* const pivotRow = rowData(row);
        const double overPivot = 1.0 / pivotRow[entering];
        for (int k = 0; k < columns; ++k)
            pivotRow[k] *= overPivot;
        withVectors(vectors, [&]<typename Vector>() {
            constexpr int kLanes = 2 * kPairsIn<Vector>;
            for (int r = 0; r < height; ++r) {
                double* const other = rowData(r);
                const double f = other[entering];
                if (r == row || f == 0.0)
                    continue;
                int k = 0;
                for (; k + kLanes <= columns; k += kLanes)
                    storeVector(other + k,
                                loadVector<Vector>(other + k) - f * loadVector<Vector>(pivotRow + k));
                for (; k < columns; ++k)
                    other[k] -= f * pivotRow[k];
            }
        });
        basis[row] = entering;
    }

    /// Runs to an optimum of the reduced costs in the last row; false if unbounded or stalled. Artificial
    /// columns enter only in the first phase.
    bool run(bool artificialsMayEnter)
    {
        const int mostPivots = 50 * (equations + columns);
        for (int pivots = 0; pivots < mostPivots; ++pivots) {
            // Dantzig's rule, and Bland's once the search may be cycling.
            const bool bland = pivots > 10 * (equations + columns);
            const double* const costs = rowData(equations);
            int entering = -1;
            double most = -kCostTolerance;
            // The right-hand side's column lies between the artificials and the rest.
            for (const auto& [from, to] : {std::pair{artificialsMayEnter ? 0 : equations, equations},
                                           std::pair{equations + 1, columns}}) {
                if (bland) {
                    for (int k = from; k < to && entering < 0; ++k)
                        entering = costs[k] < most ? k : -1;
                    continue;
                }
                for (int k = from; k < to; ++k) {
                    const bool lower = costs[k] < most;
                    most = lower ? costs[k] : most;
                    entering = lower ? k : entering;
                }
            }
            if (entering < 0)
                return true;
            int leaving = -1;
            double ratio = std::numeric_limits<double>::infinity();
            for (int r = 0; r < equations; ++r) {
                const double a = at(r, entering);
                if (a > kPivotSmallest && rhs(r) / a < ratio) {
                    ratio = rhs(r) / a;
                    leaving = r;
                }
            }
            if (leaving < 0)
                return false;
            pivot(leaving, entering);
        }
        return false;
    }

    /// Pivots artificials that phase one left at zero out of the basis, where another column can take over.
    void dropArtificials()
    {
        for (int r = 0; r < equations; ++r) {
            if (basis[r] >= equations)
                continue;
            int best = -1;
            for (int k = equations + 1; k < columns; ++k) {
                if (std::abs(at(r, k)) > kPivotSmallest &&
                    (best < 0 || std::abs(at(r, k)) > std::abs(at(r, best))))
                    best = k;
            }
            if (best >= 0)
                pivot(r, best);
        }
    }

    int equations;
    int height;
    VectorWidth vectors = widestVectors();
    int stride;                  ///< Of a row: the most columns there can be.
    int columns;                 ///< That there are now.
    double artificialCost = 1.0; ///< Of each artificial column: 1 in the first phase, 0 in the second.
    std::vector<double> cells;
    std::vector<int> basis;
};

} // namespace

void LinearProgram::reserve(int rows)
{
    for (std::vector<double>& column : coefficients)
        column.reserve(rows);
    bounds.reserve(rows);
}

void LinearProgram::addRow(std::span<const double> a, double b)
{
    double length = 0.0;
    for (const double v : a)
        length += v * v;
    length = std::sqrt(length);
    if (!(length > 0.0))
        length = 1.0;
    for (int j = 0; j < unknowns; ++j)
        coefficients[j].push_back(a[j] / length);
    bounds.push_back(b / length);
}

void LinearProgram::addStandingRow(std::span<const double> a, double b)
{
    standing.push_back(rowCount());
    addRow(a, b);
}

std::vector<double> LinearProgram::slacksOf(std::span<const double> x) const
{
    std::vector<double> sums(bounds.size(), 0.0);
    for (int j = 0; j < unknowns; ++j) {
        const double* const column = coefficients[j].data();
        for (std::size_t i = 0; i < sums.size(); ++i)
            sums[i] += column[i] * x[j];
    }
    for (std::size_t i = 0; i < sums.size(); ++i)
        sums[i] = bounds[i] - sums[i];
    return sums;
}

std::optional<std::vector<double>>
LinearProgram::maximise(std::span<const double> c, std::span<const double> near, std::vector<int>* rows) const
{
    const int m = rowCount();
    std::vector<char> taken(m, 0);
    std::vector<int> chosen;
    const auto take = [&](int row) {
        chosen.push_back(row);
        taken[row] = 1;
    };
    const int first = 8 * unknowns;
    if (rows && !rows->empty()) {
        for (const int i : standing)
            take(i);
        for (const int i : *rows) {
            if (i >= 0 && i < m && !taken[i])
                take(i);
        }
    } else if (near.size() == static_cast<std::size_t>(unknowns) && m > first + std::ssize(standing)) {
        for (const int i : standing)
            take(i);
        const std::vector<double> slacks = slacksOf(near);
        std::vector<std::pair<double, int>> order;
        for (int i = 0; i < m; ++i) {
            if (!taken[i])
                order.emplace_back(slacks[i], i);
        }
        const auto tightest = order.begin() + std::min<std::ptrdiff_t>(first, std::ssize(order));
        std::ranges::nth_element(order, tightest);
        for (auto it = order.begin(); it != tightest; ++it)
            take(it->second);
    } else {
        for (int i = 0; i < m; ++i)
            take(i);
    }

    // An objective with zeros in it makes the dual degenerate, and the simplex method can then wander for
    // long among bases of one vertex; a nudge far below any tolerance that matters separates them.
    double largest = 0.0;
    for (const double v : c)
        largest = std::max(largest, std::abs(v));
    std::vector<double> sign(unknowns);
    Tableau t(unknowns, m);
    std::uint32_t nudge = 2463534242u;
    for (int j = 0; j < unknowns; ++j) {
        nudge ^= nudge << 13;
        nudge ^= nudge >> 17;
        nudge ^= nudge << 5;
        const double cj = c[j] + kNudge * largest * (std::ldexp(static_cast<double>(nudge), -32) + 0.5);
        // Each equation's right-hand side is made non-negative, as the artificial basis needs.
        sign[j] = cj < 0.0 ? -1.0 : 1.0;
        t.rhs(j) = sign[j] * cj;
        t.cost(t.equations) -= t.rhs(j);
    }
    std::vector<int> rowOf; ///< Of each column after the right-hand side.
    std::vector<double> raw(unknowns);
    const auto addColumn = [&](int row, double columnCost) {
        for (int j = 0; j < unknowns; ++j)
            raw[j] = sign[j] * coefficients[j][row];
        t.addColumn(raw, columnCost);
        rowOf.push_back(row);
    };

    // Phase one: the artificials' sum, to nothing.
    for (const int row : chosen)
        addColumn(row, 0.0);
    if (!t.run(true) || -t.cost(t.equations) > kFeasible)
        return std::nullopt;
    t.dropArtificials();

    // Phase two: b y, with the reduced costs made anew for the basis that phase one left.
    const auto costOf = [&](int column) {
        return column > t.equations ? bounds[rowOf[column - t.equations - 1]] : 0.0;
    };
    for (int k = 0; k < t.width(); ++k) {
        double value = costOf(k);
        for (int r = 0; r < unknowns; ++r)
            value -= costOf(t.basis[r]) * t.at(r, k);
        t.cost(k) = value;
    }
    t.artificialCost = 0.0;

    // The primal's x is the dual's simplex multipliers, which the artificials' reduced costs hold. Rows
    // that it breaks join, a few at a time, until it breaks none.
    constexpr int kMostPasses = 100;
    const int added = unknowns;
    std::vector<double> x(unknowns);
    for (int pass = 0; pass < kMostPasses; ++pass) {
        if (!t.run(false))
            return std::nullopt;
        for (int j = 0; j < unknowns; ++j)
            x[j] = -sign[j] * t.cost(j);
        const std::vector<double> slacks = slacksOf(x);
        std::vector<std::pair<double, int>> broken;
        for (int i = 0; i < m; ++i) {
            if (!taken[i] && slacks[i] < -kFeasible)
                broken.emplace_back(slacks[i], i);
        }
        if (broken.empty()) {
            if (!std::ranges::all_of(x, [](double v) { return std::isfinite(v); }))
                return std::nullopt;
            if (rows)
                *rows = chosen;
            return x;
        }
        const auto worst = broken.begin() + std::min<std::ptrdiff_t>(added, std::ssize(broken));
        std::ranges::nth_element(broken, worst);
        for (auto it = broken.begin(); it != worst; ++it) {
            take(it->second);
            addColumn(it->second, bounds[it->second]);
        }
    }
    return std::nullopt; // Still breaking rows after all its passes.
}

} // namespace kelvanor
