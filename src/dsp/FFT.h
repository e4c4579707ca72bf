#pragma once

#include "dsp/VectorWidth.h"

#include <array>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace kelvanor {

using Complex = std::complex<double>;

inline constexpr std::size_t kRealFftSize = 8192;

/// The transforms only read their tables, so threads may share them. A table serves all shorter lengths too.
struct FftTables {
    std::vector<std::array<Complex, 3>> twiddleTable; ///< w, w^2 and w^3 for each block of a radix-4 pass.
    std::vector<Complex> realTwiddles;
    VectorWidth width = VectorWidth::kNarrow;

    /// The longest transform that they serve.
    std::size_t points() const { return 4 * twiddleTable.size(); }
};

/// For complex transforms of up to `points`, a power of two.
FftTables makeFftTables(std::size_t points, VectorWidth width = widestVectors());

/// Adds what `realFft8192` needs beyond a complex table.
void makeRealFftTable(FftTables& tables);

/// X[k] = sum of x[j] e^(-2 pi i jk / N), in place and unscaled. N is a power of two. [any thread]
void fftForward(std::span<Complex> data, const FftTables& tables);

/// The same with e^(+2 pi i jk / N): after `fftForward` it gives N times the input. [any thread]
void fftInverse(std::span<Complex> data, const FftTables& tables);

/// In place and unscaled: [0] becomes the DC value, [1] the Nyquist value, [2k] and [2k + 1] the sums of
/// x[j] cos and x[j] sin (2 pi jk / 8192). The first call fills `tables`, which may start empty.
void realFft8192(std::span<double, kRealFftSize> data, FftTables& tables);

/// `fftForward` with the bins left in bit-reversed order, for work that treats all bins alike. [any thread]
void fftForwardScrambled(std::span<Complex> data, const FftTables& tables);

/// `fftInverse` of bins in that order. [any thread]
void fftInverseScrambled(std::span<Complex> data, const FftTables& tables);

/// Transforms at least 16 points, multiplies them by a scrambled `spectrum` and transforms them back, each
/// piece while it is still in the cache. [any thread]
void fftConvolve(std::span<Complex> data, std::span<const Complex> spectrum, const FftTables& tables);

/// `fftForwardScrambled` or `fftInverseScrambled` of one length, cut into pieces of about a thousand points
/// of work each, to be run in order over any number of calls. The bins come out to the bit as from one call.
class FftPieces {
public:
    enum class Direction : std::uint8_t { kForward, kInverse };

    FftPieces() = default;
    FftPieces(std::size_t points, Direction direction);

    std::size_t size() const { return pieces.size(); }

    /// What piece `index` costs, in passes over one point.
    double cost(std::size_t index) const;

    /// For a forward transform, the bins that piece `index` leaves final, as a first and an end, if any.
    std::pair<std::size_t, std::size_t> finishes(std::size_t index) const;

    /// Runs piece `index` over all `points` of `data`. [any thread]
    void run(std::size_t index, std::span<Complex> data, const FftTables& tables) const;

private:
    enum class Kind : std::uint8_t { kRadix2, kPass, kLevels };

    struct Piece {
        Kind kind;
        std::uint32_t size;  ///< The block's, for a pass; the chunk's, for its levels.
        std::uint32_t block; ///< Its index, for a pass.
        std::uint32_t from;  ///< The first butterfly of a pass, or point of levels or of the radix-2 pass.
        std::uint32_t to;
    };

    Direction direction = Direction::kForward;
    std::size_t points = 0;
    std::vector<Piece> pieces;
};

} // namespace kelvanor
