#include "dsp/DF1Section.h"

#include "dsp/FlushToZero.h"
#include "dsp/Pair.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvanor {

namespace {

/// Each section waits for its own last output, so one alone leaves the processor mostly idle. Four in a loop
/// fill it, and their state still fits the registers.
constexpr std::size_t kLongestRun = 4;

/// The coefficients of a left and a right section.
struct StereoCoefficients {
    Pair b0, b1, b2, a1, a2;

    static StereoCoefficients of(const BiquadCoefficients& l, const BiquadCoefficients& r)
    {
        return {Pair{l.b0, r.b0}, Pair{l.b1, r.b1}, Pair{l.b2, r.b2}, Pair{l.a1, r.a1}, Pair{l.a2, r.a2}};
    }
};

/// The last two frames of a signal.
struct StereoHistory {
    Pair newer, older;

    static StereoHistory of(const DF1Section::History& l, const DF1Section::History& r)
    {
        return {Pair{l[0], r[0]}, Pair{l[1], r[1]}};
    }

    void push(Pair frame) { *this = {frame, newer}; }

    void save(DF1Section::History& l, DF1Section::History& r) const
    {
        l = {newer[0], older[0]};
        r = {newer[1], older[1]};
    }
};

template <typename Coefficients, typename Value>
Coefficients onRamp(const Coefficients& target, const Coefficients& delta, Value stepsLeft)
{
    return {target.b0 - stepsLeft * delta.b0, target.b1 - stepsLeft * delta.b1,
            target.b2 - stepsLeft * delta.b2, target.a1 - stepsLeft * delta.a1,
            target.a2 - stepsLeft * delta.a2};
}

/// Leaves `section` as `frames` samples after its counter stood at `counter`.
void advanceRamp(DF1Section& section, int counter, int frames)
{
    section.rampCounter = std::max(counter - frames, -1);
    section.current = onRamp(section.target, section.delta, section.rampCounter + 1.0);
}

Pair filtered(Pair x, const StereoCoefficients& c, const StereoHistory& in, const StereoHistory& out)
{
    return c.b0 * x + c.b1 * in.newer + c.b2 * in.older - c.a1 * out.newer - c.a2 * out.older;
}

/// Two chains of one length, side by side in the lanes of a `Pair`. They may be one and the same.
class StereoPass {
public:
    StereoPass(const SectionChain& left, const SectionChain& right, int frames)
        : left(left), right(right), frames(frames)
    {}

    void run() const
    {
        static constexpr std::array kRuns{&StereoPass::runRamping, &StereoPass::runSteady<1>,
                                          &StereoPass::runSteady<2>, &StereoPass::runSteady<3>,
                                          &StereoPass::runSteady<kLongestRun>};
        for (std::size_t first = 0; first < left.sections.size();) {
            const std::size_t steady = steadyRunFrom(first);
            (this->*kRuns[steady])(first);
            first += std::max<std::size_t>(steady, 1);
        }
    }

private:
    /// In a run, a section's output history doubles as the next one's input history. The two differ only
    /// just after a section has come or gone.
    std::size_t steadyRunFrom(std::size_t first) const
    {
        const auto joins = [first](const SectionChain& chain, std::size_t i) {
            const DF1Section& section = *chain.sections[i];
            return !section.isRamping() && (i == first || section.input == chain.sections[i - 1]->output);
        };
        const std::size_t limit = std::min(first + kLongestRun, left.sections.size());
        std::size_t end = first;
        while (end < limit && joins(left, end) && joins(right, end))
            ++end;
        return end - first;
    }

    template <std::size_t Count>
    void runSteady(std::size_t first) const
    {
        const auto l = left.sections.subspan(first);
        const auto r = right.sections.subspan(first);
        std::array<StereoCoefficients, Count> coefficients;
        std::array<StereoHistory, Count + 1> histories;
        histories[0] = StereoHistory::of(l[0]->input, r[0]->input);
        for (std::size_t s = 0; s < Count; ++s) {
            coefficients[s] = StereoCoefficients::of(l[s]->current, r[s]->current);
            histories[s + 1] = StereoHistory::of(l[s]->output, r[s]->output);
        }

        forEachFrame([&](Pair x) {
            for (std::size_t s = 0; s < Count; ++s) {
                const Pair y = filtered(x, coefficients[s], histories[s], histories[s + 1]);
                histories[s].push(x);
                x = y;
            }
            histories[Count].push(x);
            return x;
        });

        for (std::size_t s = 0; s < Count; ++s) {
            histories[s].save(l[s]->input, r[s]->input);
            histories[s + 1].save(l[s]->output, r[s]->output);
        }
    }

    void runRamping(std::size_t index) const
    {
        DF1Section& l = *left.sections[index];
        DF1Section& r = *right.sections[index];
        const auto target = StereoCoefficients::of(l.target, r.target);
        const auto delta = StereoCoefficients::of(l.delta, r.delta);
        auto in = StereoHistory::of(l.input, r.input);
        auto out = StereoHistory::of(l.output, r.output);
        const int leftCounter = l.rampCounter;
        const int rightCounter = r.rampCounter;

        Pair stepsLeft{static_cast<double>(leftCounter), static_cast<double>(rightCounter)};
        forEachFrame([&](Pair x) {
            const Pair y = filtered(x, onRamp(target, delta, stepsLeft > 0.0 ? stepsLeft : Pair{}), in, out);
            stepsLeft -= 1.0;
            in.push(x);
            out.push(y);
            return y;
        });

        in.save(l.input, r.input);
        out.save(l.output, r.output);
        advanceRamp(l, leftCounter, frames);
        advanceRamp(r, rightCounter, frames);
    }

    template <typename Filter>
    void forEachFrame(Filter filter) const
    {
        double* const l = left.samples;
        double* const r = right.samples;
        for (int i = 0; i < frames; ++i) {
            const Pair y = filter(Pair{l[i], r[i]});
            l[i] = y[0];
            r[i] = y[1];
        }
    }

    const SectionChain left;
    const SectionChain right;
    const int frames;
};

} // namespace

void DF1Section::startRamp(const BiquadCoefficients& destination)
{
    constexpr double kStep = 1.0 / kRampFrames;
    target = destination;
    delta = {(target.b0 - current.b0) * kStep, (target.b1 - current.b1) * kStep,
             (target.b2 - current.b2) * kStep, (target.a1 - current.a1) * kStep,
             (target.a2 - current.a2) * kStep};
    rampCounter = kRampFrames;
}

void DF1Section::endRamp()
{
    current = target;
    rampCounter = -1;
}

void DF1Section::flushState()
{
    constexpr double kSmallest = 2.0 * std::numeric_limits<double>::min();
    constexpr double kLargest = std::numeric_limits<double>::max();
    for (History* history : {&input, &output}) {
        const Pair values = loadPair(history);
        const Pair sizes = values > -values ? values : -values;
        storePair(history, ((sizes >= kSmallest) & (sizes <= kLargest)) ? values : Pair{});
    }
}

void DF1Section::processFloat(std::span<float> samples)
{
    // Adding and taking away an offset rounds to zero whatever is far smaller.
    constexpr double kStateOffset = 1e-30;
    constexpr double kOutputOffset = 1e-15;
    for (float& sample : samples) {
        if (isRamping())
            advanceRamp(*this, rampCounter, 1);
        const double y = current.b0 * sample + current.b1 * input[0] + current.b2 * input[1] -
                         current.a1 * output[0] - current.a2 * output[1];
        input = {sample, input[0]};
        output = {y + kStateOffset - kStateOffset, output[0]};
        sample =
            static_cast<float>(static_cast<float>(static_cast<float>(y) + kOutputOffset) - kOutputOffset);
    }
}

void processChain(const SectionChain& chain, int frames)
{
    const FlushToZero flushToZero;
    if (frames > 0)
        StereoPass(chain, chain, frames).run();
}

void processChains(const SectionChain& left, const SectionChain& right, int frames)
{
    const FlushToZero flushToZero;
    if (left.sections.size() != right.sections.size()) {
        processChain(left, frames);
        processChain(right, frames);
    } else if (frames > 0) {
        StereoPass(left, right, frames).run();
    }
}

} // namespace kelvanor
