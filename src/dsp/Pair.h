#pragma once

#include <cstring>

namespace kelvanor {

/// Two doubles in one register, which every x86-64 has: a stereo frame, or a complex number. Arithmetic
/// works on each lane as it would on a plain double, to the bit.
using Pair [[gnu::vector_size(16)]] = double;

/// From two neighbouring doubles, such as a `std::complex`.
inline Pair loadPair(const void* source)
{
    Pair pair;
    std::memcpy(&pair, source, sizeof pair);
    return pair;
}

inline void storePair(void* destination, Pair pair)
{
    std::memcpy(destination, &pair, sizeof pair);
}

} // namespace kelvanor
