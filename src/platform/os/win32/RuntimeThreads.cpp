// MinGW's C++ runtime expects to last as long as the process, but a host may load and unload a plug-in many
// times. With the first local static, stream or exception, the thread library beneath the runtime makes
// records, kernel handles and a thread-local slot that it never gives back.
//
// So the few calls that the runtime and `std::mutex` make are answered here, with objects that own nothing,
// and that library stays out. Code that needs more of it, as `std::thread` and the standard clocks do, fails
// to link with a "multiple definition".

#include <pthread.h>
#include <windows.h>

#include <cerrno>
#include <mutex>

namespace __gnu_cxx {
void __freeres() noexcept;
}

namespace {

/// Guards the state of every mutex, and is held only to read or change that.
SRWLOCK monitor = SRWLOCK_INIT;

/// All waiters share it and check for themselves. They are rare: the plug-in's locks are seldom contended.
CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;

struct InMonitor {
    InMonitor() { AcquireSRWLockExclusive(&monitor); }
    ~InMonitor() { ReleaseSRWLockExclusive(&monitor); }
};

// A held mutex is the number of its holder's thread plus `kOneLevel` for each time that it was taken, so all
// are recursive. A free one is anything less, as the static initialisers are.
constexpr pthread_mutex_t kOneLevel = pthread_mutex_t{1} << 32;
static_assert(PTHREAD_MUTEX_INITIALIZER < kOneLevel && PTHREAD_RECURSIVE_MUTEX_INITIALIZER < kOneLevel);

void take(pthread_mutex_t& mutex)
{
    const pthread_mutex_t thread = GetCurrentThreadId();
    while (mutex >= kOneLevel && mutex % kOneLevel != thread)
        SleepConditionVariableSRW(&changed, &monitor, INFINITE, 0);
    mutex = (mutex >= kOneLevel ? mutex : thread) + kOneLevel;
}

void giveUp(pthread_mutex_t& mutex)
{
    mutex -= kOneLevel;
    WakeAllConditionVariable(&changed);
}

/// The runtime asks for one key, under which it keeps all of a thread's variables.
DWORD slot = FLS_OUT_OF_INDEXES;

/// The lowest priority runs last, after every static destructor.
[[gnu::destructor(101)]] void releaseRuntime()
{
    __gnu_cxx::__freeres(); // Its 73 KiB reserve for exceptions.
    if (slot != FLS_OUT_OF_INDEXES)
        FlsFree(slot); // Unlike `TlsFree`, this destroys every thread's value.
}

} // namespace

int pthread_mutex_init(pthread_mutex_t* m, const pthread_mutexattr_t*)
{
    *m = PTHREAD_MUTEX_INITIALIZER;
    return 0;
}

int pthread_mutex_destroy(pthread_mutex_t*)
{
    return 0;
}

int pthread_mutex_lock(pthread_mutex_t* m)
{
    const InMonitor inside;
    take(*m);
    return 0;
}

int pthread_mutex_unlock(pthread_mutex_t* m)
{
    const InMonitor inside;
    giveUp(*m);
    return 0;
}

/// May return early, as any such wait may.
int pthread_cond_wait(pthread_cond_t*, pthread_mutex_t* external_mutex)
{
    const InMonitor inside;
    giveUp(*external_mutex);
    SleepConditionVariableSRW(&changed, &monitor, INFINITE, 0);
    take(*external_mutex);
    return 0;
}

int pthread_cond_broadcast(pthread_cond_t*)
{
    const InMonitor inside;
    WakeAllConditionVariable(&changed);
    return 0;
}

int pthread_once(pthread_once_t* o, void (*func)())
{
    static constinit std::recursive_mutex mutex;
    const std::scoped_lock lock(mutex);
    if (*o == PTHREAD_ONCE_INIT) {
        func();
        *o = PTHREAD_ONCE_INIT + 1;
    }
    return 0;
}

int pthread_key_create(pthread_key_t* key, void (*dest)(void*))
{
    if (slot != FLS_OUT_OF_INDEXES)
        return EAGAIN;
    *key = slot = FlsAlloc(dest);
    return slot == FLS_OUT_OF_INDEXES ? EAGAIN : 0;
}

void* pthread_getspecific(pthread_key_t key)
{
    return FlsGetValue(key);
}

int pthread_setspecific(pthread_key_t key, const void* value)
{
    return FlsSetValue(key, const_cast<void*>(value)) ? 0 : ENOMEM;
}
