#pragma once

// What a careless host does to an instance. [control thread]

#include "system/validation/CheckedRenderer.h"

namespace kelvanor::test {

inline constexpr int kProcessModes = 5;
inline constexpr int kEditorPages = 3;

constexpr double processMode(int mode)
{
    return mode / (kProcessModes - 1.0);
}

/// Half of all values lie at an end of their range.
float randomValue(Random& random);

/// Gives a random value to one parameter, but to none of the `spared`.
void automateOne(host::Instance& instance, Random& random,
                 std::initializer_list<std::string_view> spared = {});

/// The same for each of them.
void automateAll(host::Instance& instance, Random& random,
                 std::initializer_list<std::string_view> spared = {});

/// Chooses the editor's layout and turns its analyser on, which a host can do only through a bank.
void showAnalyser(host::Instance& instance, int page = 0);

/// What a host's project holds of an instance.
struct Project {
    host::Bytes controls;
    host::Bytes bank;

    static Project of(const host::Instance& instance);

    /// The controls last, since the bank holds their values to six decimals only.
    void restore(host::Instance& instance) const;

    bool operator==(const Project&) const = default;
};

} // namespace kelvanor::test
