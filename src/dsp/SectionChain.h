#pragma once

#include "dsp/DF1Section.h"
#include "dsp/VectorWidth.h"

#include <span>

namespace kelvanor {

/// A channel's samples, and the sections that they pass in turn.
struct SectionChain {
    std::span<DF1Section* const> sections;
    double* samples = nullptr;
};

/// Filters two channels in place, for the price of one if they have equally many sections. For one channel,
/// pass it twice. State that is not finite, or all but subnormal, counts as zero. [audio thread]
void processChains(const SectionChain& left, const SectionChain& right, int frames,
                   VectorWidth width = widestVectors());

} // namespace kelvanor
