#pragma once

#include "host/System.h"
#include "host/commands/StagedFile.h"

namespace kelvanor::host {

void writePng(const std::filesystem::path& file, const system::Picture& picture);
/// Into a file opened before the picture was made, so that a path that cannot be written is refused first.
void writePng(StagedFile& file, const system::Picture& picture);

} // namespace kelvanor::host
