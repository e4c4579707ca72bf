#include "platform/protocol/Exports.h"

#include <algorithm>

// The linker's list (Exports.def or Exports.map) then keeps everything else inside the library.
#define KELVANOR_EXPORT [[gnu::visibility("default")]]

namespace kelvanor {

using enum AAX_Result;

KELVANOR_EXPORT AAX_Result ACFStartup(std::int32_t protocolVersion) noexcept
{
    return protocolVersion == kProtocolVersion ? kSuccess : kWrongVersion;
}

KELVANOR_EXPORT AAX_Result ACFRegisterPlugin(AAX_ICollection* collection) noexcept
{
    return withoutThrowing([&] { return collection ? GetEffectDescriptions(*collection) : kNotServed; });
}

KELVANOR_EXPORT AAX_Result ACFRegisterComponent(std::int32_t index, AAX_Procedure* procedure) noexcept
{
    const auto classes = GetLibraryClasses();
    if (index < 0 || index >= std::ssize(classes))
        return kNoSuchIndex;
    if (!procedure)
        return kNotServed;
    *procedure = classes[index].procedure;
    return kSuccess;
}

KELVANOR_EXPORT AAX_Result ACFGetClassFactory(AAX_Procedure procedure, AAX_Factory* factory) noexcept
{
    const auto classes = GetLibraryClasses();
    const auto found = std::ranges::find(classes, procedure, &AAX_Class::procedure);
    if (found == classes.end() || !factory)
        return kNotServed;
    *factory = found->factory;
    return kSuccess;
}

KELVANOR_EXPORT AAX_Result ACFCanUnloadNow() noexcept
{
    return LiveObject::anyExists() ? kStillInUse : kSuccess;
}

KELVANOR_EXPORT AAX_Result ACFShutdown() noexcept
{
    // Whatever the library holds goes with its last object, or when it is unloaded.
    return ACFCanUnloadNow();
}

} // namespace kelvanor
