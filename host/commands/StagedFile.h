#pragma once

#include <filesystem>
#include <fstream>
#include <optional>

namespace kelvanor::host {

/// A file that is written under another name and takes its place only when it is whole. Without `commit`
/// it leaves nothing behind, and whatever had its name stays as it was.
class StagedFile {
public:
    explicit StagedFile(const std::filesystem::path& file);
    ~StagedFile();

    const std::filesystem::path& name() const { return givenName; }
    std::fstream& stream() { return contents; }

    /// Throws if anything written was lost. A command closes all its files before it commits the first.
    void close();
    void commit();

private:
    std::filesystem::path givenName;
    std::filesystem::path target;
    std::filesystem::path temporary;
    std::fstream contents;
};

using OptionalPath = std::optional<std::filesystem::path>;

/// Throws if `written` leads to the same file as one of the others. None of them need exist yet.
void refuseToOverwrite(const OptionalPath& written, std::initializer_list<OptionalPath> others);

} // namespace kelvanor::host
