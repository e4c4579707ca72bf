#include "host/System.h"
#include "host/commands/BankFile.h"
#include "host/commands/Commands.h"
#include "host/commands/SoundFile.h"

#include <charconv>
#include <csignal>
#include <iostream>

namespace kelvanor::host {

namespace {

/// The files are read and written in pieces of about this size, however small the plug-in's blocks are.
constexpr int kPieceFrames = 16384;

volatile std::sig_atomic_t interrupted = 0;

/// Ctrl-C and its like end the render by the usual way out, which removes the unfinished file.
void catchInterruptions()
{
    for (const int signal : system::endingSignals())
        if (std::signal(signal, [](int) { interrupted = 1; }) == SIG_IGN)
            std::signal(signal, SIG_IGN); // Whoever started the program wants it to outlast this one.
}

struct Setting {
    std::string name;
    double value = 0;
};

Setting parseSetting(const std::string& text)
{
    const std::size_t equals = text.rfind('=');
    if (equals == std::string::npos)
        throw Failure("--set \"" + text + "\": expected NAME=VALUE");

    Setting setting{text.substr(0, equals)};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + equals + 1, end, setting.value);
    const bool inRange = setting.value >= 0 && setting.value <= 1; // Which "nan" is not.
    if (error != std::errc() || stop != end || !inRange)
        throw Failure("--set \"" + text + "\": the value must be a number from 0 to 1");
    return setting;
}

void applySettings(Instance& instance, const std::vector<std::string>& texts)
{
    std::vector<Setting> settings;
    for (const std::string& text : texts) {
        const auto& [name, value] = settings.emplace_back(parseSetting(text));
        instance.set(name, value);
    }
    // Only now, since one parameter may change another, or how it reads. A value that is set again later is
    // shown as it was given.
    for (auto setting = settings.begin(); setting != settings.end(); ++setting) {
        const auto later = std::ranges::subrange(std::next(setting), settings.end());
        const bool setAgain = std::ranges::find(later, setting->name, &Setting::name) != later.end();
        const double value = setAgain ? setting->value : instance.value(setting->name);
        std::cout << setting->name << ": " << instance.text(setting->name, value) << '\n';
    }
}

/// A percentage that rewrites itself on a terminal, and goes when the work ends.
class Progress {
public:
    ~Progress()
    {
        if (shown >= 0)
            std::cerr << "\r     \r";
    }

    void show(std::int64_t done, std::int64_t total)
    {
        const auto percent = static_cast<int>(100.0 * static_cast<double>(done) / static_cast<double>(total));
        if (wanted && percent != shown)
            std::cerr << '\r' << (shown = percent) << " %" << std::flush;
    }

private:
    const bool wanted = system::errorsGoToTerminal();
    int shown = -1;
};

/// Renders past the input's end by the latency, and leaves out as much at the start.
void equalise(Instance& instance, SoundReader& reader, SoundWriter&& writer, int blockFrames)
{
    const SoundFormat& format = reader.format();
    const std::int64_t pieceFrames = std::max(kPieceFrames / blockFrames, 1) * blockFrames;
    Sound piece({format.sampleRate, format.channels, pieceFrames});
    const std::int64_t latency = instance.latency();
    const std::int64_t total = format.frames + latency;

    Progress progress;
    for (std::int64_t done = 0; done < total; done += pieceFrames) {
        if (interrupted)
            throw Failure("interrupted");
        progress.show(done, total);
        reader.read(piece);
        const std::int64_t frames = std::min(pieceFrames, total - done);
        for (std::int64_t start = 0; start < frames; start += blockFrames) {
            const auto block = piece.channelsFrom(start);
            instance.render(block.data(), block.data(),
                            static_cast<int>(std::min<std::int64_t>(blockFrames, frames - start)));
        }
        const std::int64_t early = std::clamp<std::int64_t>(latency - done, 0, frames);
        writer.write(piece, early, frames - early);
    }
}

} // namespace

void runRender(const RenderOptions& options)
{
    refuseToOverwrite(options.output, {options.bank});
    refuseToOverwrite(options.savedBank, {options.input, options.output});
    catchInterruptions();

    std::optional<SoundReader> reader(std::in_place, options.input);
    const SoundFormat format = reader->format();
    StagedFile output(options.output);
    std::optional<StagedFile> savedBank(options.savedBank);

    const Library library;
    Instance instance(library, {format.stem(), static_cast<float>(format.sampleRate)});
    if (options.bank)
        loadBank(instance, *options.bank);
    if (options.program != 0)
        chooseProgram(instance, options.program);
    applySettings(instance, options.settings);
    instance.settle();
    std::cout << "latency: " << instance.latency() << std::endl;

    equalise(instance, *reader, SoundWriter(output, format), options.blockFrames);
    reader.reset(); // The output may replace the input, which Windows refuses while it is open.
    output.close();
    if (!std::cout.flush())
        throw Failure("the report could not be written");
    if (savedBank) {
        saveBank(instance, *savedBank);
        savedBank->commit();
    }
    output.commit();
}

} // namespace kelvanor::host
