#pragma once

#include <utility>

namespace kelvanor {

/// Sets a flag, and in the end puts back what it held, so that scopes can nest.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& toSet) : flag(toSet), before(std::exchange(toSet, true)) {}
    ~ScopedFlag() { flag = before; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag;
    bool before;
};

} // namespace kelvanor
