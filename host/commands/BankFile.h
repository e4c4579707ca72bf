#pragma once

#include "host/Instance.h"
#include "host/commands/StagedFile.h"

namespace kelvanor::host {

void loadBank(Instance& instance, const std::filesystem::path& file);
void saveBank(const Instance& instance, StagedFile& file);

/// A bank holds this many programs.
inline constexpr int kBankPrograms = 20;

/// Makes program 1 to 20 of the bank live, as choosing it in the editor does.
void chooseProgram(Instance& instance, int program);

} // namespace kelvanor::host
