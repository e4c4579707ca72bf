/*
 * Holds a loaded plug-in and makes objects from its first effect. `create` finds the factory for a
 * procedure, calls it and asks the result for the wanted interface. References to the description
 * and its components point into this object, so they last no longer than it does.
 */
#pragma once

#include "host/Description.h"
#include "host/Failure.h"
#include "platform/protocol/Exports.h"

#include <filesystem>

namespace kelvanor::host {

/// A plug-in library, loaded and registered. It must outlive all that is made from it. [control thread]
class Library {
public:
    struct Exports {
        decltype(&ACFStartup) startup;
        decltype(&ACFRegisterPlugin) registerPlugin;
        decltype(&ACFRegisterComponent) registerComponent;
        decltype(&ACFGetClassFactory) getClassFactory;
        decltype(&ACFCanUnloadNow) canUnloadNow;
        decltype(&ACFShutdown) shutdown;
    };

    /// Kelvanor.aaxplugin, beside the running program.
    static std::filesystem::path defaultFile();

    explicit Library(const std::filesystem::path& file = defaultFile());
    ~Library();

    const std::filesystem::path& file() const { return path; }
    const Exports& exports() const { return entries; }
    const Description& description() const { return registered; }
    const Effect& effect() const { return registered.effects.front(); }
    const Component& component(AAX_Stem stem) const;

    template <typename Interface>
    ACFReference<Interface> create(AAX_Procedure procedure) const
    {
        // Without a factory for this procedure the object is simply null; the lookup itself raises
        // no error.
        const auto factory = effect().factories.find(procedure);
        const ACFReference<IACFUnknown> object(factory == effect().factories.end() ? nullptr
                                                                                   : factory->second());
        auto wanted = queryInterface<Interface>(object.get());
        if (!wanted)
            throw Failure("the plug-in could not make one of its objects");
        return wanted;
    }

private:
    std::filesystem::path path;
    // Closes the module on destruction, also when the constructor throws after loading it. The
    // destructor releases it instead if shutdown fails.
    std::unique_ptr<void, void (*)(void*)> module;
    Exports entries{};
    // Declared after `module` and so destroyed before it, while the library's code is still
    // loaded.
    Description registered;
};

} // namespace kelvanor::host
