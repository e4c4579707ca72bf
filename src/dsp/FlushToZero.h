#pragma once

#include <xmmintrin.h>

namespace kelvanor {

/// While it lives, this thread's arithmetic takes subnormal numbers as zero. Many processors are a hundred
/// times slower on them, and every decaying tail ends among them. Nesting costs next to nothing.
class FlushToZero {
public:
    FlushToZero()
    {
        if (!wasSet())
            _mm_setcsr(saved | kFlushResults | kFlushOperands);
    }

    ~FlushToZero()
    {
        if (!wasSet())
            _mm_setcsr(saved);
    }

    FlushToZero(const FlushToZero&) = delete;
    FlushToZero& operator=(const FlushToZero&) = delete;

private:
    static constexpr unsigned kFlushResults = 0x8000;
    static constexpr unsigned kFlushOperands = 0x0040;

    bool wasSet() const { return (saved & kFlushResults) && (saved & kFlushOperands); }

    const unsigned saved = _mm_getcsr();
};

} // namespace kelvanor
