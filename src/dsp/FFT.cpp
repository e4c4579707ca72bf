// A block of m points is a polynomial modulo x^m - w^4. A radix-4 pass splits it into its remainders modulo
// x^(m/4) - w, + w, + iw and - iw, and so on down to single points, which are the bins in bit-reversed order.
// So a whole block shares one twiddle w, which depends only on the block's index in its level, and one table
// serves every level of every length. Going depth first keeps all but the top levels in the cache.

#include "dsp/FFT.h"

#include "dsp/Vectors.h"

#include <algorithm>
#include <bit>
#include <numbers>

namespace kelvanor {

namespace {

using std::size_t;
using Twiddles = std::array<Complex, 3>;

/// A complex factor for each pair, spread out so that a product needs only one shuffle.
template <typename Vector>
class Factor {
public:
    explicit Factor(Vector w) : real(shuffled<0, 0>(w)), imaginary(shuffled<1, 1>(w) * signs()) {}

    Vector times(Vector z) const { return z * real + shuffled<1, 0>(z) * imaginary; }
    Vector conjugateTimes(Vector z) const { return z * real - shuffled<1, 0>(z) * imaginary; }
    static Vector timesI(Vector z) { return shuffled<1, 0>(z) * signs(); }

private:
    static Vector signs()
    {
        return fromPairs<Vector>([](int) { return Pair{-1.0, 1.0}; });
    }

    Vector real, imaginary;
};

template <typename Vector>
using Quad = std::array<Vector, 4>;

template <typename Vector>
class Butterfly {
public:
    /// A wide vector's second pair has the twiddles `spacing` further on.
    Butterfly(const Twiddles* w, int spacing)
        : w1(load(w, spacing, 0)), w2(load(w, spacing, 1)), w3(load(w, spacing, 2))
    {}

    Quad<Vector> forward(const Quad<Vector>& z) const
    {
        const Vector b = w1.times(z[1]), c = w2.times(z[2]), d = w3.times(z[3]);
        const Vector evenSum = z[0] + c, evenDifference = z[0] - c;
        const Vector oddSum = b + d, oddDifference = Factor<Vector>::timesI(b - d);
        return {evenSum + oddSum, evenSum - oddSum, evenDifference - oddDifference,
                evenDifference + oddDifference};
    }

    Quad<Vector> inverse(const Quad<Vector>& z) const
    {
        const Vector evenSum = z[0] + z[1], oddSum = z[0] - z[1];
        const Vector evenDifference = z[2] + z[3], oddDifference = Factor<Vector>::timesI(z[2] - z[3]);
        return {evenSum + evenDifference, w1.conjugateTimes(oddSum + oddDifference),
                w2.conjugateTimes(evenSum - evenDifference), w3.conjugateTimes(oddSum - oddDifference)};
    }

private:
    static Vector load(const Twiddles* w, int spacing, int power)
    {
        return fromPairs<Vector>([&](int pair) { return loadVector<Pair>(&w[pair * spacing][power]); });
    }

    Factor<Vector> w1, w2, w3;
};

constexpr size_t kCachedPoints = 1024; ///< A block that fits the fastest cache, a power of 4.

enum Passes { kForward = 1, kInverse = 2, kConvolve = kForward | kInverse };

/// The walk over the blocks: forward passes on the way down, inverse ones on the way up.
template <typename Vector, Passes Which>
struct Transform {
    static constexpr size_t kPairs = kPairsIn<Vector>;

    Complex* data;
    const Twiddles* twiddles;
    const Complex* spectrum;

    void run(size_t points) const
    {
        const bool halved = std::countr_zero(points) % 2 != 0;
        const size_t top = halved ? points / 2 : points;
        const size_t chunk = std::min(top, kCachedPoints);

        if (halved && (Which & kForward))
            radix2(top, 0, top);
        for (size_t start = 0, end = chunk; start < points; start = end, end += chunk) {
            // A larger block goes down before its first chunk, and up after its last.
            for (size_t size = top; size > chunk && (Which & kForward); size /= 4)
                passes<kForward>(start + size - 1, end + size - 1, size);
            levelsOf(start, end, chunk);
            for (size_t size = 4 * chunk; size <= top && (Which & kInverse); size *= 4)
                passes<kInverse>(start, end, size);
        }
        if (halved && (Which & kInverse))
            radix2(top, 0, top);
    }

    /// The top level's twiddle is 1, which makes this pass its own inverse.
    void radix2(size_t half, size_t from, size_t to) const
    {
        for (Complex* z = data + from; z != data + to; z += kPairs) {
            const auto a = loadVector<Vector>(z), b = loadVector<Vector>(z + half);
            storeVector(z, a + b);
            storeVector(z + half, a - b);
        }
    }

    /// Over the blocks of `size` points whose last point lies from `from` to before `to`.
    template <Passes Direction>
    void passes(size_t from, size_t to, size_t size) const
    {
        const int shift = std::countr_zero(size);
        for (size_t block = from >> shift; block < to >> shift; ++block)
            pass<Direction>(size, block, 0, size / 4);
    }

    /// Over the butterflies `from` to before `to` of one block; each takes a point from every quarter.
    template <Passes Direction>
    void pass(size_t size, size_t block, size_t from, size_t to) const
    {
        const size_t stride = size / 4;
        const Butterfly<Vector> butterfly(twiddles + block, 0);
        for (Complex *z = data + block * size + from, *end = z + (to - from); z != end; z += kPairs) {
            Quad<Vector> quad;
            for (size_t i = 0; i < 4; ++i)
                quad[i] = loadVector<Vector>(z + i * stride);
            quad = Direction == kForward ? butterfly.forward(quad) : butterfly.inverse(quad);
            for (size_t i = 0; i < 4; ++i)
                storeVector(z + i * stride, quad[i]);
        }
    }

    /// The levels of one chunk of points, below which nothing is shared with other chunks.
    void levelsOf(size_t start, size_t end, size_t top) const
    {
        for (size_t size = top; size > 4 && (Which & kForward); size /= 4)
            passes<kForward>(start + size - 1, end + size - 1, size);
        if (top >= 4)
            leaves(start, end);
        for (size_t size = 16; size <= top && (Which & kInverse); size *= 4)
            passes<kInverse>(start, end, size);
    }

    /// The blocks of four points, one to each pair, go down, through the product and up again in registers.
    void leaves(size_t start, size_t end) const
    {
        const auto gather = [](const Complex* z) {
            return fromPairs<Vector>([z](int pair) { return loadVector<Pair>(z + 4 * pair); });
        };
        for (size_t at = start; at < end; at += 4 * kPairs) {
            const Butterfly<Vector> butterfly(twiddles + at / 4, 1);
            Complex* const z = data + at;
            Quad<Vector> quad{gather(z), gather(z + 1), gather(z + 2), gather(z + 3)};
            if (Which & kForward)
                quad = butterfly.forward(quad);
            for (size_t i = 0; i < 4 && Which == kConvolve; ++i)
                quad[i] = Factor(gather(spectrum + at + i)).times(quad[i]);
            if (Which & kInverse)
                quad = butterfly.inverse(quad);
            for (size_t i = 0; i < 4 * kPairs; ++i)
                storeVector(z + i, pairOf(quad[i % 4], i / 4));
        }
    }
};

template <Passes Which>
void transform(std::span<Complex> data, const FftTables& tables, const Complex* spectrum = nullptr)
{
    withVectors(data.size() < 16 ? VectorWidth::kNarrow : tables.width, [&]<typename Vector>() {
        Transform<Vector, Which>{data.data(), tables.twiddleTable.data(), spectrum}.run(data.size());
    });
}

/// Counts on from `reversed`, with `top` as the lowest bit.
size_t nextBitReversed(size_t reversed, size_t top)
{
    for (; reversed & top; top /= 2)
        reversed ^= top;
    return reversed | top;
}

void reverseBits(std::span<Complex> data)
{
    for (size_t i = 0, j = 0; i < data.size(); ++i, j = nextBitReversed(j, data.size() / 2)) {
        if (i < j)
            std::swap(data[i], data[j]);
    }
}

Complex turn(size_t numerator, size_t denominator)
{
    return std::polar(1.0, 2.0 * std::numbers::pi * static_cast<double>(numerator) /
                               static_cast<double>(denominator));
}

} // namespace

FftTables makeFftTables(size_t points, VectorWidth width)
{
    FftTables tables;
    tables.width = width;
    tables.twiddleTable.resize(std::max<size_t>(points / 4, 1));
    size_t reversed = 0;
    for (Twiddles& twiddles : tables.twiddleTable) {
        const Complex w = std::conj(turn(reversed, points));
        twiddles = {w, w * w, w * w * w};
        reversed = nextBitReversed(reversed, points / 8);
    }
    return tables;
}

void makeRealFftTable(FftTables& tables)
{
    tables.realTwiddles.resize(kRealFftSize / 4 + 1);
    for (size_t k = 0; k < tables.realTwiddles.size(); ++k)
        tables.realTwiddles[k] = turn(k, kRealFftSize);
}

void fftForwardScrambled(std::span<Complex> data, const FftTables& tables)
{
    transform<kForward>(data, tables);
}

void fftInverseScrambled(std::span<Complex> data, const FftTables& tables)
{
    transform<kInverse>(data, tables);
}

void fftConvolve(std::span<Complex> data, std::span<const Complex> spectrum, const FftTables& tables)
{
    transform<kConvolve>(data, tables, spectrum.data());
}

FftPieces::FftPieces(size_t points, Direction direction) : direction(direction), points(points)
{
    // The order of `Transform::run`, with every pass over more than a chunk cut into chunks' worth.
    const bool halved = std::countr_zero(points) % 2 != 0;
    const auto top = static_cast<std::uint32_t>(halved ? points / 2 : points);
    const auto chunk = std::min<std::uint32_t>(top, kCachedPoints);
    const auto add = [&](Kind kind, std::uint32_t size, std::uint32_t block, std::uint32_t from,
                         std::uint32_t to) {
        for (std::uint32_t at = from; at < to; at += kind == Kind::kPass ? chunk / 4 : chunk)
            pieces.push_back(
                {kind, size, block, at, std::min(to, at + (kind == Kind::kPass ? chunk / 4 : chunk))});
    };
    const bool forward = direction == Direction::kForward;

    if (halved && forward)
        add(Kind::kRadix2, top, 0, 0, top);
    for (std::uint32_t start = 0, end = chunk; start < points; start = end, end += chunk) {
        for (std::uint32_t size = top; size > chunk && forward; size /= 4) {
            if (start % size == 0)
                add(Kind::kPass, size, start / size, 0, size / 4);
        }
        pieces.push_back({Kind::kLevels, chunk, 0, start, end});
        for (std::uint32_t size = 4 * chunk; size <= top && !forward; size *= 4) {
            if (end % size == 0)
                add(Kind::kPass, size, end / size - 1, 0, size / 4);
        }
    }
    if (halved && !forward)
        add(Kind::kRadix2, top, 0, 0, top);
}

double FftPieces::cost(size_t index) const
{
    const Piece& piece = pieces[index];
    const double span = piece.to - piece.from;
    switch (piece.kind) {
    case Kind::kRadix2:
        // A butterfly of two points each.
        return 2.0 * span;
    case Kind::kPass:
        return 4.0 * span;
    case Kind::kLevels:
        return span * std::max(1, std::countr_zero(piece.size) / 2);
    }
    return 0.0;
}

std::pair<size_t, size_t> FftPieces::finishes(size_t index) const
{
    // A chunk's levels come after every pass over a larger block that holds it.
    const Piece& piece = pieces[index];
    if (direction == Direction::kForward && piece.kind == Kind::kLevels)
        return {piece.from, piece.to};
    return {0, 0};
}

void FftPieces::run(size_t index, std::span<Complex> data, const FftTables& tables) const
{
    const Piece& piece = pieces[index];
    const auto work = [&]<typename Vector, Passes Which>() {
        const Transform<Vector, Which> transform{data.data(), tables.twiddleTable.data(), nullptr};
        switch (piece.kind) {
        case Kind::kRadix2:
            transform.radix2(piece.size, piece.from, piece.to);
            break;
        case Kind::kPass:
            transform.template pass<Which>(piece.size, piece.block, piece.from, piece.to);
            break;
        case Kind::kLevels:
            transform.levelsOf(piece.from, piece.to, piece.size);
            break;
        }
    };
    withVectors(points < 16 ? VectorWidth::kNarrow : tables.width, [&]<typename Vector>() {
        if (direction == Direction::kForward)
            work.template operator()<Vector, kForward>();
        else
            work.template operator()<Vector, kInverse>();
    });
}

void fftForward(std::span<Complex> data, const FftTables& tables)
{
    fftForwardScrambled(data, tables);
    reverseBits(data);
}

void fftInverse(std::span<Complex> data, const FftTables& tables)
{
    reverseBits(data);
    fftInverseScrambled(data, tables);
}

void realFft8192(std::span<double, kRealFftSize> data, FftTables& tables)
{
    constexpr size_t kPoints = kRealFftSize / 2;
    if (tables.points() < kPoints)
        tables = makeFftTables(kPoints);
    if (tables.realTwiddles.empty())
        makeRealFftTable(tables);

    // The even samples go through as real parts and the odd ones as imaginary; symmetry tells them apart.
    const std::span z(reinterpret_cast<Complex*>(data.data()), kPoints);
    fftInverse(z, tables);
    z[0] = {z[0].real() + z[0].imag(), z[0].real() - z[0].imag()};
    for (size_t k = 1; k <= kPoints / 2; ++k) {
        const Complex mirror = std::conj(z[kPoints - k]);
        const Complex even = 0.5 * (z[k] + mirror);
        const Complex odd = Complex(0.0, -0.5) * (z[k] - mirror) * tables.realTwiddles[k];
        z[k] = even + odd;
        z[kPoints - k] = std::conj(even - odd);
    }
}

} // namespace kelvanor
