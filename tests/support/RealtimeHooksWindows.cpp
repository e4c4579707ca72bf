// Windows has no way in front of the C library's heap, so this replaces `new` and `delete`.

#include "support/RealtimeHooks.h"

#include <cstdlib>
#include <new>

namespace {

thread_local kelvanor::test::RealtimeWatch::Offences* watched = nullptr;

} // namespace

void* operator new(std::size_t size)
{
    if (watched)
        ++watched->allocations;
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    if (watched && block)
        ++watched->frees;
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}

namespace kelvanor::test {

void reportOffencesTo(RealtimeWatch::Offences* offences)
{
    watched = offences;
}

bool RealtimeWatch::seesLocks()
{
    return false;
}

} // namespace kelvanor::test
