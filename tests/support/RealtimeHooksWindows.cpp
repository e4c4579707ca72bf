// Windows has no way in front of the C library's heap, so this replaces `new` and `delete`. A library has its
// own, and there it redirects the imports that they end in.

#include "support/RealtimeHooks.h"

#include "support/os/WindowsImports.h"

#include <windows.h>

#include <cstdlib>
#include <new>

namespace {

thread_local kelvanor::test::RealtimeWatch::Offences* watched = nullptr;

template <auto Allocate, typename... Arguments>
void* countedAllocation(Arguments... arguments)
{
    if (watched)
        ++watched->allocations;
    return Allocate(arguments...);
}

void countedFree(void* block) noexcept
{
    if (watched && block)
        ++watched->frees;
    std::free(block);
}

/// Every mutex of a library that links kelvanor::unloadable ends here.
void WINAPI countedLock(SRWLOCK* lock)
{
    if (watched)
        ++watched->locks;
    AcquireSRWLockExclusive(lock);
}

} // namespace

void* operator new(std::size_t size)
{
    if (void* block = countedAllocation<std::malloc>(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    countedFree(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    countedFree(block);
}

namespace kelvanor::test {

void reportOffencesTo(RealtimeWatch::Offences* offences)
{
    watched = offences;
}

void RealtimeWatch::lookInto(const char* library)
{
    const auto redirect = [library]<typename Function>(const char* name, Function* counted) {
        redirectImport(library, systemFunction<Function>("msvcrt", name), counted);
    };
    redirect("malloc", &countedAllocation<std::malloc, std::size_t>);
    redirect("calloc", &countedAllocation<std::calloc, std::size_t, std::size_t>);
    redirect("realloc", &countedAllocation<std::realloc, void*, std::size_t>);
    redirect("free", &countedFree);
    redirectImport(library, systemFunction<decltype(countedLock)>("kernel32", "AcquireSRWLockExclusive"),
                   countedLock);
}

bool RealtimeWatch::seesLocks(Code in)
{
    return in == Code::kLibrary;
}

} // namespace kelvanor::test
