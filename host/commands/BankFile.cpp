#include "host/commands/BankFile.h"

namespace kelvanor::host {

namespace {

/// Hundreds of times any real bank; it keeps a sound file named by mistake out of memory.
constexpr std::size_t kLargestBank = 16 << 20;

} // namespace

void loadBank(Instance& instance, const std::filesystem::path& file)
{
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored))
        throw Failure(file, "no such file");
    const auto contents = os::readFile(file, kLargestBank);
    if (!contents)
        throw Failure(file, "cannot be read as a bank");
    if (instance.setChunk(instance.bankChunkID(), *contents) != AAX_Result::kSuccess)
        throw Failure(file, "damaged, or not a bank");
}

void chooseProgram(Instance& instance, int program)
{
    // A bank that brings no program and no snapshot, only its choice, leaves the others as they are.
    const std::string choice =
        R"({"presets": [], "AB": [], "settings": {"currentPreset": )" + std::to_string(program - 1) + "}}";
    if (instance.setChunk(instance.bankChunkID(), {choice.begin(), choice.end()}) != AAX_Result::kSuccess)
        throw Failure("the plug-in would not choose program " + std::to_string(program));
}

void saveBank(const Instance& instance, StagedFile& file)
{
    const Bytes bytes = instance.getChunk(instance.bankChunkID());
    file.stream().write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    file.close();
}

} // namespace kelvanor::host
