#include "host/commands/SoundFile.h"

#include "host/Failure.h"

#include <sndfile.h>

#include <optional>

namespace kelvanor::host {

namespace {

/// A WAV file counts its bytes in 32 bits, and needs some of them for its header.
constexpr std::int64_t kMostWavBytes = 0xFFFF0000;

/// A program that writes into a pipe cannot know the length, and puts a number of about this size or more.
constexpr std::uint64_t kUnknownLength = 0x7FFF0000;

/// The mark and the length that open a file, which some programs count in and others do not.
constexpr std::int64_t kOpeningBytes = 8;

/// The plug-in ignores any other rate, and would equalise the wrong frequencies.
constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 10'000'000;

std::fstream& streamOf(void* user)
{
    return *static_cast<std::fstream*>(user);
}

sf_count_t seekStream(sf_count_t offset, int whence, void* user)
{
    const auto from = whence == SEEK_SET ? std::ios::beg : whence == SEEK_CUR ? std::ios::cur : std::ios::end;
    return streamOf(user).rdbuf()->pubseekoff(offset, from);
}

sf_count_t tellStream(void* user)
{
    return seekStream(0, SEEK_CUR, user);
}

sf_count_t measureStream(void* user)
{
    const sf_count_t position = tellStream(user);
    const sf_count_t length = seekStream(0, SEEK_END, user);
    seekStream(position, SEEK_SET, user);
    return length;
}

sf_count_t readStream(void* bytes, sf_count_t count, void* user)
{
    streamOf(user).clear();
    return streamOf(user).read(static_cast<char*>(bytes), count).gcount();
}

sf_count_t writeStream(const void* bytes, sf_count_t count, void* user)
{
    return streamOf(user).write(static_cast<const char*>(bytes), count) ? count : 0;
}

SoundFileHandle openOn(std::fstream& stream, int mode, SF_INFO& info)
{
    SF_VIRTUAL_IO access{measureStream, seekStream, readStream, writeStream, tellStream};
    return {sf_open_virtual(&access, mode, &info, &stream), sf_close};
}

/// Where a file of the WAV or AIFF family says that it, and the chunk of its samples, end.
struct Form {
    std::string_view mark;
    std::size_t offset; ///< Of the file's length, which some programs count from the start and others not.
    std::size_t width;
    bool lowByteFirst;
    std::string_view samplesMark; ///< Empty where the chunks are not walked.
};

constexpr std::array<Form, 4> kForms{{{"RIFF", 4, 4, true, "data"},
                                      {"FORM", 4, 4, false, "SSND"},
                                      {"RF64", 20, 8, true, "data"},
                                      {"riff", 16, 8, true, ""}}};

/// Where the chunks begin, after the mark, the length and the kind of file.
constexpr std::int64_t kFirstChunk = 12;
/// A chunk's mark and length.
constexpr std::int64_t kChunkHeader = 8;
/// Where an RF64 file keeps the length of its samples, which may be too large for their chunk's.
constexpr std::int64_t kRF64SamplesLength = 28;

std::string readAt(std::fstream& stream, std::int64_t offset, std::int64_t count)
{
    std::string bytes(count, '\0'); // Zeros for what lies beyond the end.
    seekStream(offset, SEEK_SET, &stream);
    readStream(bytes.data(), count, &stream);
    seekStream(0, SEEK_SET, &stream);
    return bytes;
}

/// Nothing for a length that a program which could not know it has put in.
std::optional<std::uint64_t> lengthIn(std::string bytes, const Form& form)
{
    if (form.lowByteFirst)
        std::ranges::reverse(bytes);
    std::uint64_t length = 0;
    for (const char byte : bytes)
        length = length << 8 | static_cast<unsigned char>(byte);
    if (length >= kUnknownLength << (8 * bytes.size() - 32))
        return std::nullopt;
    return length;
}

const Form* formOf(std::fstream& stream)
{
    const auto form = std::ranges::find(kForms, readAt(stream, 0, 4), &Form::mark);
    return form == kForms.end() ? nullptr : &*form;
}

std::optional<std::int64_t> declaredLength(std::fstream& stream, const Form& form)
{
    return lengthIn(
        readAt(stream, static_cast<std::int64_t>(form.offset), static_cast<std::int64_t>(form.width)), form);
}

/// The length of the whole file leaves eight bytes in doubt, and so one frame: this does not.
std::optional<std::int64_t> declaredEndOfSamples(std::fstream& stream, const Form& form, std::int64_t length)
{
    for (std::int64_t chunk = kFirstChunk; !form.samplesMark.empty() && chunk + kChunkHeader <= length;) {
        const std::string header = readAt(stream, chunk, kChunkHeader);
        std::optional<std::uint64_t> size = lengthIn(header.substr(4), form);
        if (header.starts_with(form.samplesMark)) {
            if (form.mark == "RF64")
                size = lengthIn(readAt(stream, kRF64SamplesLength, 8), form);
            return size ? std::optional(chunk + kChunkHeader + static_cast<std::int64_t>(*size))
                        : std::nullopt;
        }
        if (!size)
            return std::nullopt;
        chunk += kChunkHeader + static_cast<std::int64_t>(*size + (*size & 1)); // Chunks start on even bytes.
    }
    return std::nullopt;
}

} // namespace

SoundReader::SoundReader(const std::filesystem::path& file) : name(file), handle(nullptr, sf_close)
{
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored))
        throw Failure(name, "no such file");
    stream.open(file, std::ios::in | std::ios::binary);
    if (!stream)
        throw Failure(name, "cannot be read");

    // libsndfile reads the shorter of what the header promises and what is there, without a word.
    const std::int64_t length = measureStream(&stream);
    const Form* family = formOf(stream);
    const std::int64_t promised = family ? declaredLength(stream, *family).value_or(length) : length;
    if (promised > length || (family && declaredEndOfSamples(stream, *family, length).value_or(0) > length))
        throw Failure(name, "damaged: its end is missing");

    SF_INFO info{};
    handle = openOn(stream, SFM_READ, info);
    if (!handle || info.frames == SF_COUNT_MAX)
        throw Failure(name, "damaged, or not a sound file");
    if (info.frames == 0 && promised + kOpeningBytes < length)
        throw Failure(name, "damaged: its header was never finished");
    if (info.samplerate < kLowestRate || info.samplerate > kHighestRate)
        throw Failure(name, "its sample rate, " + std::to_string(info.samplerate) + " Hz, is out of range");
    if (info.channels > kMostChannels)
        throw Failure(name,
                      "has " + std::to_string(info.channels) + " channels, but only mono and stereo work");
    form = {info.samplerate, info.channels, info.frames};
    framesLeft = info.frames;
}

void SoundReader::read(Sound& block)
{
    const std::int64_t frames = std::min(block.format().frames, framesLeft);
    interleaved.resize(frames * form.channels);
    if (sf_readf_float(handle.get(), interleaved.data(), frames) != frames)
        throw Failure(name, "damaged: it cannot be read to its end");
    framesLeft -= frames;

    block.silence();
    for (int channel = 0; channel < form.channels; ++channel)
        for (std::int64_t frame = 0; frame < frames; ++frame)
            block.channel(channel)[frame] = interleaved[frame * form.channels + channel];
}

SoundWriter::SoundWriter(StagedFile& file, const SoundFormat& format)
    : name(file.name()), handle(nullptr, sf_close)
{
    const bool fits = format.frames <= kMostWavBytes / (format.channels * std::int64_t{sizeof(float)});
    SF_INFO info{};
    info.samplerate = format.sampleRate;
    info.channels = format.channels;
    info.format = (fits ? SF_FORMAT_WAV : SF_FORMAT_RF64) | SF_FORMAT_FLOAT;
    handle = openOn(file.stream(), SFM_WRITE, info);
    if (!handle)
        throw Failure(name, "cannot be written");
    // The peak chunk holds the time of day, and would make two equal renders differ.
    sf_command(handle.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
}

void SoundWriter::write(const Sound& block, std::int64_t firstFrame, std::int64_t frames)
{
    const int channels = block.format().channels;
    interleaved.resize(frames * channels);
    for (int channel = 0; channel < channels; ++channel)
        for (std::int64_t frame = 0; frame < frames; ++frame)
            interleaved[frame * channels + channel] = block.channel(channel)[firstFrame + frame];
    if (sf_writef_float(handle.get(), interleaved.data(), frames) != frames)
        throw Failure(name, "could not be written to its end");
}

Sound readSound(const std::filesystem::path& file)
{
    SoundReader reader(file);
    Sound sound(reader.format());
    reader.read(sound);
    return sound;
}

void writeSound(const std::filesystem::path& file, const Sound& sound)
{
    StagedFile staged(file);
    SoundWriter(staged, sound.format()).write(sound, 0, sound.format().frames);
    staged.commit();
}

} // namespace kelvanor::host
