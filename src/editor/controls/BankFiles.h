#pragma once

#include "platform/os/Prompts.h"

#include <filesystem>
#include <optional>

// A bank file holds the bytes of the plug-in's whole state. A save or a load that fails changes neither the
// file nor the plug-in. [control thread]

namespace kelvanor {

class Plug;

/// What to tell the user; nothing if all went well.
using BankFailure = std::optional<os::Alert>;

[[nodiscard]] BankFailure saveBank(Plug& plug, const std::filesystem::path& path);
/// The bank that every new instance starts with. Its folder is made if it is missing.
[[nodiscard]] BankFailure saveDefaultBank(Plug& plug);
[[nodiscard]] BankFailure loadBank(Plug& plug, const std::filesystem::path& path);

} // namespace kelvanor
