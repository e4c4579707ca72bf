#pragma once

#include <string>
#include <vector>

namespace kelvanor::test {

/// Whether this program runs under `scripts/wine.sh --session`. On any other display, somebody is using the
/// pointer.
bool hasVirtualDisplay();

/// Runs a program of the machine under Wine, such as xdotool, and waits for it. Throws if it fails, or if
/// there is no virtual display.
void runOnVirtualDisplay(const std::vector<std::string>& command);

} // namespace kelvanor::test
