#pragma once

#include <ostream>

namespace kelvanor::test {

/// What this Windows process holds, for finding leaks. Wine makes some objects on first use and keeps them,
/// so take the first count after a trial run.
struct WindowsCensus {
    /// Those of the calling thread, hidden ones included.
    int windows = 0;
    int gdiObjects = 0;
    /// Those of the modules given to `watchHooksOf`.
    int hooks = 0;

    static WindowsCensus take();

    bool operator==(const WindowsCensus&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const WindowsCensus& census);
};

/// The system does not tell how many hooks there are, so this counts a loaded module's calls from now on.
/// Null means the program itself.
void watchHooksOf(const char* moduleName);

} // namespace kelvanor::test
