#pragma once

namespace kelvanor {

/// Two doubles in one register, which every x86-64 has: a stereo frame, or a complex number. Arithmetic
/// works on each lane as it would on a plain double, to the bit.
using Pair [[gnu::vector_size(16)]] = double;

/// Elements `i` and `i + 1` of an array of numbers.
template <typename Values>
Pair pairAt(const Values& values, int i)
{
    return Pair{static_cast<double>(values[i]), static_cast<double>(values[i + 1])};
}

} // namespace kelvanor
