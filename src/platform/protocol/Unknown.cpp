/*
 * Gives every `LiveObject` in the library one shared counter, starting at zero.
 */
#include "platform/protocol/Unknown.h"

namespace kelvanor {

std::atomic<int> LiveObject::count = 0;

} // namespace kelvanor
