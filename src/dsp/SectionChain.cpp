// A section must wait for its own last output, so one alone leaves the processor mostly idle. Here the two
// channels share a `Pair`, and a run of up to six sections shares a loop, each one frame behind the one
// before so that none waits for another. Every sample still sees the plain difference equation.

#include "dsp/SectionChain.h"

#include "dsp/FlushToZero.h"
#include "dsp/Vectors.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kelvanor {

namespace {

/// With more in a loop, their histories no longer fit the registers.
constexpr int kMostVectors = 3;

template <typename Vector>
struct Coefficients {
    Vector b0, b1, b2, a1, a2;
};

/// The last frames of a signal, the newest first. Two are state; the third serves within a block.
template <typename Vector>
struct History {
    Vector first, second, third;

    History after(Vector frame) const { return {frame, first, second}; }

    /// With a section's response to the newest frame of `in`.
    History after(const Coefficients<Vector>& c, const History& in) const
    {
        return after(c.b0 * in.first + c.b1 * in.second + c.b2 * in.third - c.a1 * first - c.a2 * second);
    }
};

template <typename Vector>
Vector flushed(Vector state)
{
    constexpr double kSmallest = 2.0 * std::numeric_limits<double>::min();
    constexpr double kLargest = std::numeric_limits<double>::max();
    const Vector size = state > -state ? state : -state;
    return ((size >= kSmallest) & (size <= kLargest)) ? state : Vector{};
}

/// Two chains of one length, side by side. They may be one and the same.
struct StereoBlock {
    SectionChain left;
    SectionChain right;
    int frames;

    Pair read(int frame) const { return Pair{left.samples[frame], right.samples[frame]}; }

    void write(int frame, Pair value) const
    {
        left.samples[frame] = value[0];
        right.samples[frame] = value[1];
    }
};

/// The sections that share a vector: both channels' at `index` and, in a wide one, at `index + spacing`.
template <typename Vector>
struct Lanes {
    const StereoBlock& block;
    int index;
    int spacing = 0;

    template <typename Field>
    Vector gather(Field field) const
    {
        return fromPairs<Vector>([&](int pair) {
            const int at = index + pair * spacing;
            return Pair{field(*block.left.sections[at]), field(*block.right.sections[at])};
        });
    }

    Coefficients<Vector> load(BiquadCoefficients DF1Section::*which) const
    {
        const auto term = [&](double BiquadCoefficients::*name) {
            return gather([&](const DF1Section& section) { return section.*which.*name; });
        };
        using C = BiquadCoefficients;
        return {term(&C::b0), term(&C::b1), term(&C::b2), term(&C::a1), term(&C::a2)};
    }

    History<Vector> load(DF1Section::History DF1Section::*which) const
    {
        const auto frame = [&](int age) {
            return flushed(gather([&](const DF1Section& section) { return (section.*which)[age]; }));
        };
        return {frame(0), frame(1), Vector{}};
    }

    void save(const History<Vector>& history, DF1Section::History DF1Section::*which) const
    {
        for (int pair = 0; pair < kPairsIn<Vector>; ++pair) {
            const int at = index + pair * spacing;
            block.left.sections[at]->*which = {history.first[2 * pair], history.second[2 * pair]};
            block.right.sections[at]->*which = {history.first[2 * pair + 1], history.second[2 * pair + 1]};
        }
    }
};

/// Sections at rest in `Count` vectors. The signal passes their first pairs, then their second ones. Each
/// section's output history doubles as the next one's input history.
template <typename Vector, int Count>
class SteadyRun {
public:
    static constexpr int kSections = Count * kPairsIn<Vector>;

    /// Returns the number of sections done.
    static int process(const StereoBlock block, int first)
    {
        const auto lanes = [&](int v) { return Lanes<Vector>{block, first + v, Count}; };
        SteadyRun run;
        run.histories[0] = lanes(0).load(&DF1Section::input);
        for (int v = 0; v < Count; ++v) {
            run.coefficients[v] = lanes(v).load(&DF1Section::current);
            run.histories[v + 1] = lanes(v).load(&DF1Section::output);
        }

        int step = 0;
        for (; step < kLag; ++step)
            run.advance<true>(block, step);
        for (; step < block.frames; ++step)
            run.advance<false>(block, step);
        for (; step < block.frames + kLag; ++step)
            run.advance<true>(block, step);

        for (int v = 0; v < Count; ++v) {
            lanes(v).save(run.histories[v], &DF1Section::input);
            lanes(v).save(run.histories[v + 1], &DF1Section::output);
        }
        return kSections;
    }

private:
    static constexpr int kLag = kSections - 1;

    /// Section n takes frame `step - n`. At a block's edges, those that have no such frame stand still.
    template <bool AtEdge>
    void advance(const StereoBlock& block, int step)
    {
        const auto update = [&](History<Vector>& history, const History<Vector>& next, int v) {
            const auto lag = fromPairs<Vector>([v](int pair) { return Pair{} + 1.0 * (v + pair * Count); });
            const auto moves = (lag <= 1.0 * step) & (lag > 1.0 * (step - block.frames));
            history = !AtEdge ? next
                              : History<Vector>{moves ? next.first : history.first,
                                                moves ? next.second : history.second, next.third};
        };

        const Pair input = !AtEdge || step < block.frames ? block.read(step) : Pair{};
        const auto entering = [&](int pair) { return pair == 0 ? input : pairOf(histories[Count].first, 0); };
        update(histories[0], histories[0].after(fromPairs<Vector>(entering)), 0);
        for (int v = Count - 1; v >= 0; --v)
            update(histories[v + 1], histories[v + 1].after(coefficients[v], histories[v]), v);
        if (!AtEdge || step >= kLag)
            block.write(step - kLag, pairOf(histories[Count].first, kPairsIn<Vector> - 1));
    }

    std::array<Coefficients<Vector>, Count> coefficients;
    std::array<History<Vector>, Count + 1> histories;
};

/// One section, with `next()` giving the coefficients of each frame in turn.
template <typename Next>
void processMoving(const StereoBlock block, int index, Next next)
{
    const Lanes<Pair> lanes{block, index};
    History in = lanes.load(&DF1Section::input);
    History out = lanes.load(&DF1Section::output);
    for (int frame = 0; frame < block.frames; ++frame) {
        in = in.after(block.read(frame));
        out = out.after(next(), in);
        block.write(frame, out.first);
    }
    lanes.save(in, &DF1Section::input);
    lanes.save(out, &DF1Section::output);
}

int processRamping(const StereoBlock block, int index)
{
    const Lanes<Pair> lanes{block, index};
    DF1Section& left = *block.left.sections[index];
    DF1Section& right = *block.right.sections[index];
    if (left.glide || right.glide) {
        processMoving(block, index, [&] {
            left.advanceRamp();
            if (&right != &left)
                right.advanceRamp();
            return lanes.load(&DF1Section::current);
        });
        return 1;
    }

    const Coefficients target = lanes.load(&DF1Section::target);
    const Coefficients delta = lanes.load(&DF1Section::delta);
    Pair stepsLeft{1.0 * left.rampCounter, 1.0 * right.rampCounter};
    processMoving(block, index, [&] {
        const Pair steps = std::exchange(stepsLeft, stepsLeft - 1.0);
        return onRamp(target, delta, steps > 0.0 ? steps : Pair{});
    });
    left.moveRampTo(static_cast<int>(stepsLeft[0]));
    right.moveRampTo(static_cast<int>(stepsLeft[1]));
    return 1;
}

/// How many sections from `first` on can share a run. Neighbours disagree on the signal between them only
/// just after a section has come or gone.
int countSteady(const StereoBlock& block, int first, int most)
{
    const auto joins = [first](const SectionChain& chain, int i) {
        const DF1Section& section = *chain.sections[i];
        return !section.isRamping() && (i == first || section.input == chain.sections[i - 1]->output);
    };
    const int limit = std::min(first + most, static_cast<int>(block.left.sections.size()));
    int end = first;
    while (end < limit && joins(block.left, end) && joins(block.right, end))
        ++end;
    return end - first;
}

template <typename Vector>
int processRun(const StereoBlock& block, int first)
{
    const int steady = countSteady(block, first, kMostVectors * kPairsIn<Vector>);
    if (steady == SteadyRun<Vector, kMostVectors>::kSections)
        return SteadyRun<Vector, kMostVectors>::process(block, first);
    if (steady >= SteadyRun<Vector, 2>::kSections)
        return SteadyRun<Vector, 2>::process(block, first);
    if (steady >= SteadyRun<Vector, 1>::kSections)
        return SteadyRun<Vector, 1>::process(block, first);
    return steady == 1 ? SteadyRun<Pair, 1>::process(block, first) : processRamping(block, first);
}

void processBlock(const StereoBlock& block, VectorWidth width)
{
    withVectors(width, [&]<typename Vector>() {
        for (int done = 0; done < std::ssize(block.left.sections);)
            done += processRun<Vector>(block, done);
    });
}

} // namespace

void processChains(const SectionChain& left, const SectionChain& right, int frames, VectorWidth width)
{
    if (frames <= 0)
        return;

    const FlushToZero flushToZero;
    if (left.sections.size() == right.sections.size()) {
        processBlock({left, right, frames}, width);
    } else {
        processBlock({left, left, frames}, width);
        processBlock({right, right, frames}, width);
    }
}

} // namespace kelvanor
