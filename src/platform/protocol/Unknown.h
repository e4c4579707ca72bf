#pragma once

#include "platform/protocol/Types.h"

#include <atomic>
#include <memory>

namespace kelvanor {

/// An object that the library makes and the host shares. It goes with its last reference. [any thread]
class IACFUnknown {
public:
    /// The interface whose `kInterface` is `id`, with one more reference; null if the object has none such.
    virtual void* QueryInterface(AAX_Code id) noexcept = 0;
    virtual void AddReference() noexcept = 0;
    virtual void Release() noexcept = 0;

protected:
    ~IACFUnknown() = default;
};

struct ReleaseReference {
    void operator()(IACFUnknown* object) const { object->Release(); }
};

/// Owns one reference.
template <typename Interface>
using ACFReference = std::unique_ptr<Interface, ReleaseReference>;

template <typename Interface>
ACFReference<Interface> queryInterface(IACFUnknown* object)
{
    void* found = object ? object->QueryInterface(Interface::kInterface) : nullptr;
    return ACFReference<Interface>(static_cast<Interface*>(found));
}

/// Counts the shared objects alive in this library, whose code has to stay loaded for them.
class LiveObject {
public:
    LiveObject() { ++count; }
    ~LiveObject() { --count; }
    LiveObject(const LiveObject&) = delete;
    LiveObject& operator=(const LiveObject&) = delete;

    static bool anyExists() { return count != 0; }

private:
    static std::atomic<int> count;
};

/// Counts the references to an object with one interface. The first belongs to whoever made it.
template <typename Interface>
class CACFUnknown : public Interface {
public:
    virtual ~CACFUnknown() = default;

    void* QueryInterface(AAX_Code id) noexcept override
    {
        if (id != Interface::kInterface)
            return nullptr;
        AddReference();
        return static_cast<Interface*>(this);
    }

    void AddReference() noexcept final { ++references; }

    void Release() noexcept final
    {
        if (--references == 0)
            delete this;
    }

private:
    LiveObject alive;
    std::atomic<int> references = 1;
};

/// Answers a new object, whose one reference is the caller's, or null.
using AAX_Factory = IACFUnknown* (*)() noexcept;

/// The body of an `AAX_Factory`.
template <typename Object>
IACFUnknown* makeForHost() noexcept
{
    try {
        return std::make_unique<Object>().release();
    } catch (...) {
        return nullptr;
    }
}

} // namespace kelvanor
