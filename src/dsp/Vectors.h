#pragma once

#include "dsp/Pair.h"
#include "dsp/VectorWidth.h"

#include <cstring>
#include <type_traits>

// The inner loops are written once, for a vector of either one `Pair` or two. Both widths do the same
// arithmetic in the same order, so the sound does not depend on the processor.

namespace kelvanor {

using TwoPairs [[gnu::vector_size(32)]] = double;

template <typename Vector>
inline constexpr int kPairsIn = std::is_same_v<Vector, TwoPairs> ? 2 : 1;

/// From `pair(0)` and, if there is room, `pair(1)`.
template <typename Vector, typename MakePair>
Vector fromPairs(MakePair pair)
{
    if constexpr (kPairsIn<Vector> == 1)
        return pair(0);
    else
        return __builtin_shufflevector(pair(0), pair(1), 0, 1, 2, 3);
}

template <typename Vector>
Pair pairOf(Vector vector, int index)
{
    return Pair{vector[2 * index], vector[2 * index + 1]};
}

/// Makes each pair of its own lanes `First` and `Second`.
template <int First, int Second, typename Vector>
Vector shuffled(Vector vector)
{
    if constexpr (kPairsIn<Vector> == 1)
        return __builtin_shufflevector(vector, vector, First, Second);
    else
        return __builtin_shufflevector(vector, vector, First, Second, First + 2, Second + 2);
}

/// From memory of any alignment.
template <typename Vector>
Vector loadVector(const void* source)
{
    Vector vector;
    std::memcpy(&vector, source, sizeof vector);
    return vector;
}

template <typename Vector>
void storeVector(void* destination, Vector vector)
{
    std::memcpy(destination, &vector, sizeof vector);
}

// Flattening compiles all that `work` calls into these, and so for their instruction set.

template <typename Work>
[[gnu::flatten, gnu::noinline]] void runNarrow(const Work& work)
{
    work.template operator()<Pair>();
}

#ifdef __clang__
// It flattens only one level, and the calls left over would pass wide vectors wrongly.
#define KELVANOR_WIDE gnu::target("avx")
#else
#define KELVANOR_WIDE gnu::target("avx"), gnu::flatten
#endif

template <typename Work>
[[KELVANOR_WIDE]] void runWide(const Work& work)
{
    work.template operator()<TwoPairs>();
}

/// Calls `work`, a lambda with the vector type as its template parameter.
template <typename Work>
void withVectors(VectorWidth width, const Work& work)
{
    if (width == VectorWidth::kWide)
        runWide(work);
    else
        runNarrow(work);
}

} // namespace kelvanor
