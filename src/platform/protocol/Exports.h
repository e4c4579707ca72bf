#pragma once

#include "platform/protocol/Descriptors.h"

#include <span>

namespace kelvanor {

// All that a library exports, in the order in which a host calls it. [control thread]
extern "C" {

/// Refuses a host that was built on another `kProtocolVersion`.
AAX_Result ACFStartup(std::int32_t protocolVersion) noexcept;

AAX_Result ACFRegisterPlugin(AAX_ICollection* collection) noexcept;

/// Lists the classes of object that the library can make, for a host that has not kept the description.
AAX_Result ACFRegisterComponent(std::int32_t index, AAX_Procedure* procedure) noexcept;
AAX_Result ACFGetClassFactory(AAX_Procedure procedure, AAX_Factory* factory) noexcept;

/// Both answer `kStillInUse` while an object of the library lives.
AAX_Result ACFCanUnloadNow() noexcept;
AAX_Result ACFShutdown() noexcept;
}

struct AAX_Class {
    AAX_Procedure procedure;
    AAX_Factory factory;
};

// The exports are written once, here; a library supplies these two.
AAX_Result GetEffectDescriptions(AAX_ICollection& collection);
std::span<const AAX_Class> GetLibraryClasses();

} // namespace kelvanor
