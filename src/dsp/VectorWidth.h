#pragma once

namespace kelvanor {

/// Registers of two doubles (SSE2, on every x86-64) or of four (AVX).
enum class VectorWidth { kNarrow, kWide };

inline VectorWidth widestVectors()
{
    return __builtin_cpu_supports("avx") ? VectorWidth::kWide : VectorWidth::kNarrow;
}

} // namespace kelvanor
