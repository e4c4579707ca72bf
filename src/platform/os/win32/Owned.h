#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace kelvanor::os::win32 {

template <auto release>
struct Releaser {
    void operator()(auto handle) const { release(handle); }
};

/// A system handle that goes with its owner.
template <typename Handle, auto release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Releaser<release>>;

template <typename Handle>
using GdiObject = Owned<Handle, DeleteObject>;

} // namespace kelvanor::os::win32
