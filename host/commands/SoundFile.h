#pragma once

// libsndfile works on streams here, because those take any file name on any system.

#include "host/commands/Sound.h"
#include "host/commands/StagedFile.h"

#include <memory>

struct sf_private_tag;

namespace kelvanor::host {

using SoundFileHandle = std::unique_ptr<sf_private_tag, int (*)(sf_private_tag*)>;

/// A mono or stereo file in any format that libsndfile knows.
class SoundReader {
public:
    explicit SoundReader(const std::filesystem::path& file);

    const SoundFormat& format() const { return form; }

    /// Fills `block` with the next frames, and with silence once the file has ended.
    void read(Sound& block);

private:
    std::filesystem::path name;
    std::fstream stream;
    SoundFileHandle handle;
    SoundFormat form;
    std::int64_t framesLeft = 0;
    std::vector<float> interleaved;
};

/// Writes 32-bit float WAV, in its 64-bit form if the sound is too long for the usual one. The header is
/// complete once the writer has gone.
class SoundWriter {
public:
    SoundWriter(StagedFile& file, const SoundFormat& format);

    void write(const Sound& block, std::int64_t firstFrame, std::int64_t frames);

private:
    std::filesystem::path name;
    SoundFileHandle handle;
    std::vector<float> interleaved;
};

Sound readSound(const std::filesystem::path& file);
void writeSound(const std::filesystem::path& file, const Sound& sound);

} // namespace kelvanor::host
