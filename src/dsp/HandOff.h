#pragma once

#include <array>
#include <atomic>
#include <utility>

namespace kelvanor {

/// Carries the newest value from one writing thread to one reading thread. Neither side ever waits, and a
/// value that is overtaken before it is taken is skipped.
///
/// Of three slots each side owns one, and swaps it for the third. So the reader never copies or destroys a
/// value, and one may own memory: what the reader gives up is freed by the writer, in a later call.
template <typename Value>
class HandOff {
public:
    HandOff() = default;
    explicit HandOff(Value initial) { slots[reading] = std::move(initial); }

    /// Offers `value`, and frees whatever comes back in exchange. [control thread]
    void send(Value value)
    {
        draft() = std::move(value);
        publish();
        draft() = Value{};
    }

    /// The writer's slot, to be filled in place where a value's memory is worth reusing. It holds some
    /// older value. [control thread]
    Value& draft() { return slots[writing]; }

    /// Offers the draft. [control thread]
    void publish() { writing = spare.exchange(writing | kFresh, std::memory_order_acq_rel) & ~kFresh; }

    /// Makes the newest offer current; false if there has been none since the last call. [audio thread]
    bool take()
    {
        if (!(spare.load(std::memory_order_relaxed) & kFresh))
            return false;
        reading = spare.exchange(reading, std::memory_order_acq_rel) & ~kFresh;
        return true;
    }

    /// The reader's own, to read or change, until `take` next succeeds. [audio thread]
    Value& current() { return slots[reading]; }
    const Value& current() const { return slots[reading]; }

private:
    static constexpr unsigned kFresh = 4;
    static_assert(std::atomic<unsigned>::is_always_lock_free);

    std::array<Value, 3> slots{};
    unsigned writing = 0;
    unsigned reading = 1;
    std::atomic<unsigned> spare = 2; ///< With `kFresh` while it holds an offer.
};

} // namespace kelvanor
