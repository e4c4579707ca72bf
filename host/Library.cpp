/*
 * Loads a plug-in library, resolves its six entry points, starts it and reads its description. The
 * order matters: registration follows a successful start, and a library without effects is
 * refused. The destructor shuts the plug-in down before the module closes.
 */
#include "host/Library.h"

#include "host/System.h"

#include <algorithm>

namespace kelvanor::host {

std::filesystem::path Library::defaultFile()
{
    return system::programFolder() / "Kelvanor.aaxplugin";
}

Library::Library(const std::filesystem::path& file)
    : path(file), module(system::openModule(file), system::closeModule)
{
    if (!module)
        throw Failure(file, "the plug-in cannot be loaded");

    // The type of the entry that is passed in decides the cast, so name and member must match in
    // each call below.
    const auto find = [&]<typename Entry>(Entry& entry, const char* name) {
        entry = reinterpret_cast<Entry>(system::findSymbol(module.get(), name));
        if (!entry)
            throw Failure(file, std::string("not a plug-in, since it lacks ") + name);
    };
    find(entries.startup, "ACFStartup");
    find(entries.registerPlugin, "ACFRegisterPlugin");
    find(entries.registerComponent, "ACFRegisterComponent");
    find(entries.getClassFactory, "ACFGetClassFactory");
    find(entries.canUnloadNow, "ACFCanUnloadNow");
    find(entries.shutdown, "ACFShutdown");

    require(entries.startup(kProtocolVersion), "start");
    registered = describe(entries.registerPlugin);
    // `effect()` takes the first element unchecked and relies on this test.
    if (registered.effects.empty())
        throw Failure(file, "the plug-in holds no effect");
}

Library::~Library()
{
    // An object that is still alive needs its code: better to leak the library than to crash.
    if (entries.shutdown() != AAX_Result::kSuccess)
        static_cast<void>(module.release());
}

const Component& Library::component(AAX_Stem stem) const
{
    // A component that matches the stem but has no render procedure counts as missing, so callers
    // can use `render` without a check.
    const auto found = std::ranges::find(effect().components, stem, &Component::stem);
    if (found == effect().components.end() || !found->render)
        throw Failure("the plug-in has no component for " + std::to_string(channelsOf(stem)) + " channels");
    return *found;
}

} // namespace kelvanor::host
