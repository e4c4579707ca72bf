#pragma once

namespace kelvanor {

/// Two doubles in one register, which every x86-64 has: a stereo frame, or a complex number. Arithmetic
/// works on each lane as it would on a plain double, to the bit.
using Pair [[gnu::vector_size(16)]] = double;

} // namespace kelvanor
