#include "dsp/DF1Cascade.h"

#include "dsp/SectionChain.h"

#include <algorithm>
#include <complex>
#include <numbers>

namespace kelvanor {

void DF1Cascade::setCoefficients(const Sections& sections, int count)
{
    load(sections, count, sent.identityJumps);
}

void DF1Cascade::setIdentity(bool immediate)
{
    load({}, sectionCount(getOrder()), sent.identityJumps + (immediate ? 1 : 0));
}

void DF1Cascade::follow(const DF1Cascade& leader)
{
    setInactive(leader.isInactive());
    send(leader.sent);
}

void DF1Cascade::load(const Sections& sections, int count, unsigned identityJumps)
{
    Design next{
        {}, std::clamp(count, 1, kMaxSections), sectionCount(getOrder()), isInactive() != 0, identityJumps};
    std::copy_n(sections.begin(), next.count, next.sections.begin());
    send(next);
}

void DF1Cascade::send(const Design& next)
{
    if (next == sent)
        return;
    sent = next;
    design.send(next);
}

float DF1Cascade::magnitudeAt(float hz) const
{
    const double w = 2.0 * std::numbers::pi * hz / getSampleRate();
    const std::complex<double> z = std::polar(1.0, w);
    const std::complex<double> z2 = std::polar(1.0, 2.0 * w);
    double numerator = 1.0;
    double denominator = 1.0;
    for (const BiquadCoefficients& c : std::span(sent.sections).first(sent.count)) {
        numerator *= std::norm(c.b0 * z2 + c.b1 * z + c.b2);
        denominator *= std::norm(z2 + c.a1 * z + c.a2);
    }
    return magnitudeOfRatio(numerator, denominator);
}

void DF1Cascade::takeDesign()
{
    if (!design.take())
        return;

    const Design& next = design.current();
    const bool jump = std::exchange(identityJumpsMade, next.identityJumps) != next.identityJumps;
    // A section that goes out of use fades to the identity first: to drop it at once would click.
    const int count = std::max(next.count, numSections);
    bool glides = false;
    for (int i = 0; i < count; ++i) {
        if (i >= numSections)
            running[i] = {}; // It comes into use, and what it held is long out of date.
        if (jump)
            running[i].current = {};
        running[i].startRamp(next.sections[i]);
        glides = glides || running[i].glide.has_value();
    }
    // A section that glides to the identity is flat by half the ramp. So where a band that runs two sections
    // in place of its one fades out, they fade together, or what is left of the other, halfway, would swell.
    if (glides && numSections > next.ordered && next.sections == Sections{}) {
        for (int i = 0; i < count; ++i) {
            if (!running[i].glide)
                running[i].startRamp(next.sections[i], true);
        }
    }
    numSections = count;
}

DF1Section** DF1Cascade::beginBlock(DF1Section** chain)
{
    takeDesign();
    if (running[0].rampCounter <= 0) // All of a band's ramps start together.
        numSections = design.current().inactive ? 0 : design.current().count;

    const bool clear = resetPending.load(std::memory_order_relaxed) && resetPending.exchange(false);
    for (DF1Section& section : sectionsInUse()) {
        if (clear)
            section.clearState();
        *chain++ = &section;
    }
    return chain;
}

void DF1Cascade::clearHistory()
{
    takeDesign();
    for (DF1Section& section : sectionsInUse()) {
        section.clearState();
        section.endRamp();
    }
}

void DF1Cascade::processDouble(double* samples, int frames)
{
    std::array<DF1Section*, kMaxSections> sections;
    const SectionChain chain{{sections.data(), beginBlock(sections.data())}, samples};
    processChains(chain, chain, frames);
}

void DF1Cascade::processFloat(float* samples, int frames)
{
    std::array<DF1Section*, kMaxSections> chain;
    for (DF1Section* section : std::span(chain.data(), beginBlock(chain.data())))
        section->processFloat({samples, samples + std::max(frames, 0)});
}

} // namespace kelvanor
