#pragma once

#include "dsp/DF1Section.h"
#include "dsp/EQ.h"
#include "dsp/HandOff.h"

#include <atomic>
#include <span>

namespace kelvanor {

/// The running half of a band: up to four sections, which glide to each new design over 1000 samples.
/// `EQ` says which thread each of its operations belongs to.
class DF1Cascade : public virtual EQ {
public:
    /// The design already sent leaves its ramp alone.
    void setCoefficients(const Sections& sections, int count) override;
    using EQ::setCoefficients;
    void setIdentity(bool immediate) override;
    Sections getCoefficients() const override { return sent.sections; }
    float magnitudeAt(float hz) const override;

    /// Heads for `leader`'s design, whatever this band's own parameters. [control thread]
    void follow(const DF1Cascade& leader);

    void reset() override { resetPending.store(true, std::memory_order_relaxed); }
    void processDouble(double* samples, int frames) override;
    void processFloat(float* samples, int frames) override;

    /// Takes over a new design, and writes to `chain` the sections that this block must run, which are none
    /// once the band has faded out. Returns the end of what it wrote. [audio thread]
    DF1Section** beginBlock(DF1Section** chain);

    /// Starts from silence, with the newest design in force at once. [audio thread]
    void clearHistory();

private:
    /// All that the audio thread needs, so that it never runs half of one design and half of another.
    struct Design {
        Sections sections; ///< The identity from `count` on.
        int count = 1;
        int ordered = 1; ///< As many as the band's order asks for, which `count` may exceed.
        bool inactive = false;
        unsigned identityJumps = 0; ///< Counted, so that one is not lost when a later design overtakes it.

        bool operator==(const Design&) const = default;
    };

    void load(const Sections& sections, int count, unsigned identityJumps);
    void send(const Design& next);
    void takeDesign();
    std::span<DF1Section> sectionsInUse() { return std::span(running).first(numSections); }

    Design sent;
    HandOff<Design> design;
    std::atomic<bool> resetPending = false;

    // [audio thread]
    std::array<DF1Section, kMaxSections> running;
    int numSections = 1;
    unsigned identityJumpsMade = 0;
};

} // namespace kelvanor
