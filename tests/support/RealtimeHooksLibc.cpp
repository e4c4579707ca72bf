// Stands in front of the C library's heap and locks, for this program and all that it loads.

#include "support/RealtimeHooks.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cstddef>

namespace {

// One pointer for each thread, so that other threads' work is not counted. Null means that this
// thread is not watched.
thread_local kelvanor::test::RealtimeWatch::Offences* watched = nullptr;

// Counts the call even if it failed and `block` is null.
void* counted(void* block)
{
    if (watched)
        ++watched->allocations;
    return block;
}

// RTLD_NEXT finds the definition after this program's, which is the real one. A plain call by name
// would end up here again.
template <typename Lock>
int takeCounted(const char* function, Lock* lock)
{
    if (watched)
        ++watched->locks;
    return reinterpret_cast<int (*)(Lock*)>(dlsym(RTLD_NEXT, function))(lock);
}

} // namespace

#pragma GCC visibility push(default)
extern "C" {

// The C library's own entry points. Looking up the real functions with dlsym could itself
// allocate, and so come back into these replacements.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);

void* malloc(std::size_t size)
{
    return counted(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size)
{
    return counted(__libc_calloc(count, size));
}

// Counts as one allocation and no free, even where the block moves.
void* realloc(void* block, std::size_t size)
{
    return counted(__libc_realloc(block, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

void free(void* block)
{
    // Freeing null does nothing, so it is no offence.
    if (watched && block)
        ++watched->frees;
    __libc_free(block);
}

int pthread_mutex_lock(pthread_mutex_t* lock)
{
    return takeCounted("pthread_mutex_lock", lock);
}

int pthread_rwlock_rdlock(pthread_rwlock_t* lock)
{
    return takeCounted("pthread_rwlock_rdlock", lock);
}

int pthread_rwlock_wrlock(pthread_rwlock_t* lock)
{
    return takeCounted("pthread_rwlock_wrlock", lock);
}
}
#pragma GCC visibility pop

namespace kelvanor::test {

// `offences` must stay alive until this thread calls again with another pointer or null.
void reportOffencesTo(RealtimeWatch::Offences* offences)
{
    watched = offences;
}

// Nothing to do, as the functions above already stand in front of loaded libraries too.
void RealtimeWatch::lookInto(const char*) {}

bool RealtimeWatch::seesLocks(Code)
{
    return true;
}

} // namespace kelvanor::test
