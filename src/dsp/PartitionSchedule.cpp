#include "dsp/PartitionSchedule.h"

#include <algorithm>

namespace kelvanor {

namespace {

using std::size_t;
using Kind = PartitionSchedule::Step::Kind;

/// Points a step copies or adds, about what a piece of a transform does.
constexpr std::uint32_t kStepPoints = 1024;

/// The time that a step with products takes, for its cost, against the other steps.
constexpr double kProductPace = 1.0 / 16.0;

/// Partitions shorter than this are one of a size, as their transforms are cheap enough to do at once. Three
/// of this size follow, done whole as well; the longer ones come in pairs, whose blocks leave time to spread
/// them.
constexpr size_t kSpreadSize = 2048;

void addRanges(std::vector<PartitionSchedule::Step>& steps, Kind kind, size_t points, double costAPoint)
{
    for (std::uint32_t from = 0; from < points; from += kStepPoints) {
        const auto to = static_cast<std::uint32_t>(std::min<size_t>(points, from + kStepPoints));
        steps.push_back({kind, from, to, costAPoint * (to - from)});
    }
}

/// `productCost` for each bin that a piece finishes.
void addPieces(std::vector<PartitionSchedule::Step>& steps, Kind kind, const FftPieces& pieces,
               double productCost)
{
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto [first, end] = pieces.finishes(i);
        steps.push_back({kind, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1),
                         pieces.cost(i) + productCost * static_cast<double>(end - first)});
    }
}

PartitionSchedule::Group makeGroup(size_t size, size_t count, size_t firstTap, size_t spectra)
{
    const size_t points = 2 * size;
    PartitionSchedule::Group group{.size = size,
                                   .count = count,
                                   .firstTap = firstTap,
                                   .spectra = spectra,
                                   .bins = size + 1,
                                   .phase = 0,
                                   .forward = FftPieces(points, FftPieces::Direction::kForward),
                                   .inverse = FftPieces(points, FftPieces::Direction::kInverse),
                                   .steps = {},
                                   .due = {},
                                   .firstProduct = UINT32_MAX,
                                   .endOfProducts = 0};
    auto& steps = group.steps;
    addRanges(steps, Kind::kGather, points, 0.5);
    if (count == 1 && group.slack() == 0) {
        // Done whole, its transforms go through the cache once, with the products between.
        double cost = static_cast<double>(points);
        for (const FftPieces* pieces : {&group.forward, &group.inverse}) {
            for (size_t i = 0; i < pieces->size(); ++i)
                cost += pieces->cost(i);
        }
        group.firstProduct = static_cast<std::uint32_t>(steps.size());
        group.endOfProducts = group.firstProduct + 1;
        steps.push_back({Kind::kConvolve, 0, static_cast<std::uint32_t>(points), cost});
        addRanges(steps, Kind::kOverlapAdd, points, 0.5);
        group.bins = points;
        group.phase = size / 2;
        group.due.push_back(static_cast<std::uint32_t>(steps.size()));
        return group;
    }
    const auto forward = static_cast<std::uint32_t>(steps.size());
    addPieces(steps, Kind::kForward, group.forward, static_cast<double>(count));
    for (std::uint32_t i = 0; i < group.forward.size(); ++i) {
        if (group.forward.finishes(i).second > 0) {
            group.firstProduct = std::min(group.firstProduct, forward + i);
            group.endOfProducts = forward + i + 1;
        }
    }
    addPieces(steps, Kind::kInverse, group.inverse, 0.0);
    addRanges(steps, Kind::kOverlapAdd, points, 0.5);

    // A group whose block ends where its result is due is done whole in the run that ends its block. Its
    // block ends where its size's half is the position's lowest set bit, and so where no other such group's
    // does.
    if (group.slack() == 0) {
        group.phase = size / 2;
        group.due.push_back(static_cast<std::uint32_t>(steps.size()));
        return group;
    }
    // Each run of the window brings the work done up to its share of the whole, and the last finishes it.
    const size_t runs = std::min(size, group.slack()) / PartitionSchedule::kRun;
    // The steps with products go faster, so that a new kernel waits only briefly for them to be over.
    const auto time = [&](std::uint32_t step) {
        const bool products = step >= group.firstProduct && step < group.endOfProducts;
        return steps[step].cost * (products ? kProductPace : 1.0);
    };
    double total = 0.0;
    for (std::uint32_t step = 0; step < steps.size(); ++step)
        total += time(step);
    double done = 0.0;
    std::uint32_t next = 0;
    for (size_t run = 1; run <= runs; ++run) {
        const double share = total * static_cast<double>(run) / static_cast<double>(runs);
        while (next < steps.size() && (run == runs || done < share))
            done += time(next++);
        group.due.push_back(next);
    }
    return group;
}

} // namespace

PartitionSchedule::PartitionSchedule(size_t length) : length(length)
{
    const auto add = [&](size_t size, size_t count, size_t firstTap) {
        groups.push_back(makeGroup(size, count, firstTap, bins));
        bins += groups.back().bins * count;
    };
    // Each short partition starts at its size.
    size_t size = kDirectTaps;
    for (; size < kSpreadSize && 2 * size < length; size *= 2)
        add(size, 1, size);
    // Then three of a size, if they fit, and pairs of each doubling size from twice their first tap on, the
    // last ending at the length.
    if (2 * size <= length)
        add(size, std::min<size_t>(3, length / size - 1), size);
    for (size *= 2; 4 * size <= length; size *= 2)
        add(size, 2, 2 * size);
}

} // namespace kelvanor
