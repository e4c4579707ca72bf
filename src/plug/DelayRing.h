#pragma once

#include <vector>

namespace kelvanor {

/// One channel's recent past, from which a block can be had again as late as the bank gives it.
class DelayRing {
public:
    DelayRing() = default;
    /// Starts silent. [control thread]
    DelayRing(int maxDelay, int maxBlock) : ring(maxDelay + maxBlock) {}

    /// [audio thread]
    void write(const double* samples, int frames);

    /// The `frames` samples just written, `delay` frames late; silence for a delay that it was not made for.
    /// [audio thread]
    void read(double* samples, int frames, int delay) const;

private:
    int length() const { return static_cast<int>(ring.size()); }

    std::vector<double> ring;
    int position = 0; ///< Of the next sample to be written.
};

} // namespace kelvanor
