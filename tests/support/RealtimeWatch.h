#pragma once

#include <ostream>

namespace kelvanor::test {

/// Counts what the audio thread must never do, on the thread that makes it and for as long as it lives.
///
/// Natively it sees the heap and the locks of the whole process, a loaded library included; under the
/// sanitizers, which own the locking functions, only the heap; on Windows, only this program's `new` and
/// `delete`, and the heap and the locks of the libraries given to `lookInto`.
class RealtimeWatch {
public:
    struct Offences {
        int allocations = 0;
        int frees = 0;
        int locks = 0;

        bool operator==(const Offences&) const = default;
    };

    RealtimeWatch();
    ~RealtimeWatch();
    RealtimeWatch(const RealtimeWatch&) = delete;
    RealtimeWatch& operator=(const RealtimeWatch&) = delete;

    Offences offences() const;

    enum class Code { kProgram, kLibrary };
    static bool seesLocks(Code in);

    /// Takes the file name of a loaded library, and holds until that is unloaded.
    static void lookInto(const char* library);

private:
    Offences counted;
};

inline constexpr RealtimeWatch::Offences kNoOffences;

template <typename Work>
RealtimeWatch::Offences offencesOf(Work&& work)
{
    const RealtimeWatch watch;
    work();
    return watch.offences();
}

std::ostream& operator<<(std::ostream& stream, const RealtimeWatch::Offences& offences);

} // namespace kelvanor::test
