#pragma once

#include "host/System.h"

namespace kelvanor::host {

void writePng(const std::filesystem::path& file, const system::Picture& picture);

} // namespace kelvanor::host
