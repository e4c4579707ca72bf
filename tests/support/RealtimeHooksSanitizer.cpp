// A sanitizer owns the heap, and tells those who ask.

#include "support/RealtimeHooks.h"

#include <cstddef>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocation)(const volatile void*,
                                                                              std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace kelvanor::test {

namespace {

// The hooks run on the thread that allocates or frees, so each finds its own thread's counter
// here.
thread_local RealtimeWatch::Offences* watched = nullptr;

void onAllocation(const volatile void*, std::size_t)
{
    if (watched)
        ++watched->allocations;
}

void onFree(const volatile void*)
{
    if (watched)
        ++watched->frees;
}

// Exists for its initialiser, which installs the hooks before main. They stay in place, and count
// only where `watched` is set.
[[maybe_unused]] const int installed = __sanitizer_install_malloc_and_free_hooks(onAllocation, onFree);

} // namespace

void reportOffencesTo(RealtimeWatch::Offences* offences)
{
    watched = offences;
}

void RealtimeWatch::lookInto(const char*) {}

// No hook sees a lock here, so `locks` stays 0 and proves nothing.
bool RealtimeWatch::seesLocks(Code)
{
    return false;
}

} // namespace kelvanor::test
