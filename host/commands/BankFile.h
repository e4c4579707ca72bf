#pragma once

#include "host/Instance.h"
#include "host/commands/StagedFile.h"

namespace kelvanor::host {

void loadBank(Instance& instance, const std::filesystem::path& file);
void saveBank(const Instance& instance, StagedFile& file);

} // namespace kelvanor::host
