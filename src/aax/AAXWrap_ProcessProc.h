#pragma once

namespace kelvanor {

/// The render procedure of both components, over a range of `AAXWrap_AlgorithmContext` pointers. It skips a
/// context that `ResetFieldData` has not filled, and leaves its outputs alone. [audio thread]
void AAXWrap_ProcessProc(const void* const* first, const void* const* end) noexcept;

} // namespace kelvanor
