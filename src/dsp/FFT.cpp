// A block of m points is a polynomial modulo x^m - w^4. A radix-4 pass splits it into its remainders modulo
// x^(m/4) - w, + w, + iw and - iw, and so on down to single points, which are the bins in bit-reversed order.
// So a whole block shares one twiddle w, which depends only on the block's index in its level, and one table
// serves every level of every length. Going depth first keeps all but the top levels in the cache.

#include "dsp/FFT.h"

#include "dsp/Pair.h"

#include <algorithm>
#include <bit>
#include <numbers>

namespace kelvanor {

namespace {

using std::size_t;
using Twiddles = std::array<Complex, 3>;

Pair swapped(Pair z)
{
    return Pair{z[1], z[0]};
}

Pair timesI(Pair z)
{
    return Pair{z[1], z[0]} * Pair{-1.0, 1.0};
}

/// A complex factor, spread out so that a product needs no more than one shuffle.
struct Factor {
    explicit Factor(const Complex& w) : real{w.real(), w.real()}, imaginary{-w.imag(), w.imag()} {}

    Pair times(Pair z) const { return z * real + swapped(z) * imaginary; }
    Pair conjugateTimes(Pair z) const { return z * real - swapped(z) * imaginary; }

    Pair real, imaginary;
};

struct Quad {
    Pair a, b, c, d;

    static Quad load(const Complex* z, size_t stride)
    {
        return {loadPair(z), loadPair(z + stride), loadPair(z + 2 * stride), loadPair(z + 3 * stride)};
    }

    void store(Complex* z, size_t stride) const
    {
        storePair(z, a);
        storePair(z + stride, b);
        storePair(z + 2 * stride, c);
        storePair(z + 3 * stride, d);
    }
};

class Butterfly {
public:
    explicit Butterfly(const Twiddles& w) : w1(w[0]), w2(w[1]), w3(w[2]) {}

    Quad forward(const Quad& z) const
    {
        const Pair b = w1.times(z.b), c = w2.times(z.c), d = w3.times(z.d);
        const Pair evenSum = z.a + c, evenDifference = z.a - c;
        const Pair oddSum = b + d, oddDifference = timesI(b - d);
        return {evenSum + oddSum, evenSum - oddSum, evenDifference - oddDifference,
                evenDifference + oddDifference};
    }

    Quad inverse(const Quad& z) const
    {
        const Pair evenSum = z.a + z.b, oddSum = z.a - z.b;
        const Pair evenDifference = z.c + z.d, oddDifference = timesI(z.c - z.d);
        return {evenSum + evenDifference, w1.conjugateTimes(oddSum + oddDifference),
                w2.conjugateTimes(evenSum - evenDifference), w3.conjugateTimes(oddSum - oddDifference)};
    }

private:
    Factor w1, w2, w3;
};

enum Passes { kForward = 1, kInverse = 2, kConvolve = kForward | kInverse };

/// The walk over the blocks: forward passes on the way down, inverse ones on the way up.
template <Passes Which>
struct Transform {
    Complex* data;
    const Twiddles* twiddles;
    const Complex* spectrum = nullptr;

    void run(size_t points) const
    {
        if (std::countr_zero(points) % 2 == 0)
            return block(0, points);
        if (Which & kForward)
            radix2(points / 2);
        block(0, points / 2);
        block(1, points / 2);
        if (Which & kInverse)
            radix2(points / 2);
    }

    /// The top level's twiddle is 1, which makes this pass its own inverse.
    void radix2(size_t half) const
    {
        for (Complex *z = data, *end = data + half; z != end; ++z) {
            const Pair a = loadPair(z), b = loadPair(z + half);
            storePair(z, a + b);
            storePair(z + half, a - b);
        }
    }

    void block(size_t index, size_t points) const
    {
        if (points == 64)
            smallBlock<64>(index);
        else if (points == 16)
            smallBlock<16>(index);
        else if (points == 4)
            smallBlock<4>(index);
        else if (points > 1)
            split(index, points, [&](size_t quarter) { block(quarter, points / 4); });
    }

    /// Of a size known to the compiler, which unrolls it.
    template <size_t Points>
    void smallBlock(size_t index) const
    {
        if constexpr (Points == 4)
            leaf(index);
        else
            split(index, Points, [&](size_t quarter) { smallBlock<Points / 4>(quarter); });
    }

    template <typename Descend>
    [[gnu::always_inline]] void split(size_t index, size_t points, Descend descend) const
    {
        const size_t stride = points / 4;
        Complex* const z = data + index * points;
        if (Which & kForward) {
            const Butterfly butterfly(twiddles[index]);
            for (size_t i = 0; i < stride; ++i)
                butterfly.forward(Quad::load(z + i, stride)).store(z + i, stride);
        }
        for (size_t quarter = 0; quarter < 4; ++quarter)
            descend(4 * index + quarter);
        if (Which & kInverse) {
            const Butterfly butterfly(twiddles[index]);
            for (size_t i = 0; i < stride; ++i)
                butterfly.inverse(Quad::load(z + i, stride)).store(z + i, stride);
        }
    }

    void leaf(size_t index) const
    {
        const Butterfly butterfly(twiddles[index]);
        Quad z = Quad::load(data + 4 * index, 1);
        if (Which & kForward)
            z = butterfly.forward(z);
        if (Which == kConvolve) {
            const Complex* h = spectrum + 4 * index;
            z = {Factor(h[0]).times(z.a), Factor(h[1]).times(z.b), Factor(h[2]).times(z.c),
                 Factor(h[3]).times(z.d)};
        }
        if (Which & kInverse)
            z = butterfly.inverse(z);
        z.store(data + 4 * index, 1);
    }
};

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

FftTables makeFftTables(size_t points)
{
    FftTables tables;
    tables.twiddles.resize(std::max<size_t>(points / 4, 1));
    size_t reversed = 0;
    for (Twiddles& twiddles : tables.twiddles) {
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
    Transform<kForward>{data.data(), tables.twiddles.data()}.run(data.size());
}

void fftInverseScrambled(std::span<Complex> data, const FftTables& tables)
{
    Transform<kInverse>{data.data(), tables.twiddles.data()}.run(data.size());
}

void fftConvolve(std::span<Complex> data, std::span<const Complex> spectrum, const FftTables& tables)
{
    Transform<kConvolve>{data.data(), tables.twiddles.data(), spectrum.data()}.run(data.size());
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
