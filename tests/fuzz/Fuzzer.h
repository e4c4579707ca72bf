#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kelvanor::test {

/// Each fuzz target defines this. `input` has no terminator, so reading past it is caught.
void fuzzOneInput(std::string_view input);

/// Aborts unless `promise` is kept, since a crash is the one failure that libFuzzer knows.
inline void require(bool kept, const char* promise)
{
    if (kept)
        return;
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}

} // namespace kelvanor::test
