#pragma once

#include <chrono>

namespace kelvanor::os {

/// The time since some moment in the past. It never goes back and never wraps.
/// [any thread but the audio thread]
std::chrono::milliseconds monotonicTime();

} // namespace kelvanor::os
