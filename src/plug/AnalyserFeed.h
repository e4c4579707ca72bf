#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

namespace kelvanor {

/// The newest samples of two channels, on their way from the audio thread to the spectrum display.
class AnalyserFeed {
public:
    static constexpr int kWindowLength = 8192;

    /// A null `right` feeds silence. [audio thread]
    void feedAnalyser(const double* left, const double* right, int frames);

    /// Fills both spans, oldest sample first. They are of one length, at most `kWindowLength`. [any thread]
    void read(std::span<double> left, std::span<double> right) const;

    /// [any thread]
    void clear();

private:
    /// Twice the window, so that the blocks which arrive during a `read` land outside what it is reading.
    static constexpr unsigned kRingLength = 2 * kWindowLength;

    /// Each entry is a frame's two floats, so that one plain store writes it whole.
    std::array<std::atomic<std::uint64_t>, kRingLength> ring{};
    std::atomic<unsigned> analyserPos = 0; ///< Frames fed; it wraps with the ring.
};

} // namespace kelvanor
