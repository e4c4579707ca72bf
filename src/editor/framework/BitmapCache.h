#pragma once

// One decoded bitmap per PNG resource, shared by every editor of the process. [control thread]

#include "editor/framework/CDIB.h"

namespace kelvanor {

/// Null for the number 0, which stands for "no bitmap", and when memory runs out. A missing resource gives an
/// empty bitmap. Everybody sees the same pixels, so nobody paints into them.
SharedDIB getCachedBitmap(int resourceId);

/// Each bitmap goes as soon as no view uses it.
void freeBitmapCache();

} // namespace kelvanor
