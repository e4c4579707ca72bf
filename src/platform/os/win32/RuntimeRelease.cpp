// The C++ runtime that is linked into a DLL expects to last as long as the process, and so never gives back
// its 73 KiB reserve for exceptions, nor its thread-local slot, of which a process has about a thousand. A
// host may load and unload a plug-in many times, so this returns both.

#include <windows.h>

#include <array>
#include <atomic>

namespace __gnu_cxx {
void __freeres() noexcept;
}

extern "C" DWORD(WINAPI* __real___imp_TlsAlloc)();

namespace {

std::array<DWORD, 4> slots{};
std::atomic<std::size_t> slotsTaken = 0;

DWORD WINAPI takeSlot()
{
    const DWORD slot = __real___imp_TlsAlloc();
    if (const std::size_t index = slotsTaken++; index < slots.size())
        slots[index] = slot;
    return slot;
}

/// The lowest priority runs last, after every static destructor.
[[gnu::destructor(101)]] void releaseRuntime()
{
    __gnu_cxx::__freeres();
    for (std::size_t index = 0; index < slots.size() && index < slotsTaken; ++index)
        TlsFree(slots[index]);
}

} // namespace

/// The linker sends the library's calls of `TlsAlloc` through this pointer.
extern "C" {
DWORD(WINAPI* __wrap___imp_TlsAlloc)() = takeSlot;
}
