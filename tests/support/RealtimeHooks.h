#pragma once

#include "support/RealtimeWatch.h"

namespace kelvanor::test {

/// Counts this thread's offences in `offences` from now on, or stops counting. Each kind of build has its
/// own way in to the heap; CMake picks the file.
void reportOffencesTo(RealtimeWatch::Offences* offences);

} // namespace kelvanor::test
