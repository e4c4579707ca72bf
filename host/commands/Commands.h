#pragma once

// The three commands of kelvanor-host. They report on standard output, and throw a `Failure`.

#include "host/Instance.h"
#include "host/commands/StagedFile.h"

namespace kelvanor::host {

struct RenderOptions {
    std::filesystem::path input;
    std::filesystem::path output;
    OptionalPath bank;
    int program = 0;                   ///< 1 to 20, or 0 for the bank's own choice.
    std::vector<std::string> settings; ///< Each is "NAME=VALUE".
    int blockFrames = 512;
    OptionalPath savedBank;
};

struct EditOptions {
    OptionalPath sound;
    OptionalPath bank;
    OptionalPath screenshot;
};

void runDescribe();
void runRender(const RenderOptions& options);
void runEdit(const EditOptions& options);

} // namespace kelvanor::host
