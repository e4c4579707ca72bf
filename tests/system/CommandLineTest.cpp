/*
 * Runs the host program as a process of its own and checks its exit code, its two output streams
 * and the files it leaves. The fixture keeps sounds and banks in one scratch folder and the
 * captured streams in another, so that a listing of the first shows what a run has changed.
 * Rendering an impulse gives the plug-in's impulse response, whose level at a frequency is then
 * compared with a formula or an expected gain. Each call of `run` replaces `output` and `errors`,
 * so whatever a test wants from them it must read before the next call.
 */
#include "host/commands/SoundFile.h"
#include "support/ScratchFolder.h"
#include "system/Hosting.h"
#include "system/Machine.h"

#include <gtest/gtest.h>

#include <complex>

namespace kelvanor::test {
namespace {

using namespace host;
using namespace std::string_literals;
using Words = std::vector<std::string>;

constexpr int kRate = 48000;
constexpr int kFrames = 20011; // More than the host reads at once, and no multiple of any block.
// Leaves 5000 frames before the impulse, more than the largest latency tested (4096), and 15010
// after it.
constexpr int kImpulseFrame = 5000;

class CommandLine : public testing::Test {
protected:
    /// Every name has letters from outside any one code page.
    std::filesystem::path path(const std::string& name) const
    {
        return files / os::pathFromUtf8("\u00e9\u0416\u97f3 " + name);
    }
    std::string file(const std::string& name) const { return os::utf8FromPath(path(name)); }

    int run(const Words& arguments)
    {
        const int exitCode = runProgram(system::programFolder() / KELVANOR_HOST_PROGRAM, arguments,
                                        logs / "out", logs / "errors");
        output = readText(logs / "out");
        errors = readText(logs / "errors");
        // The expected texts end their lines with a bare newline. `errors` keeps its carriage
        // returns, as the tests only search it, count its newlines or compare it with nothing.
        std::erase(output, '\r');
        return exitCode;
    }

    /// The right channel's is negative, so that a swap shows.
    void writeImpulse(const std::string& name, int channels) const
    {
        Sound sound({kRate, channels, kFrames});
        for (int channel = 0; channel < channels; ++channel)
            sound.channel(channel)[kImpulseFrame] = channel == 0 ? 1 : -1;
        writeSound(path(name), sound);
    }

    void writeText(const std::string& name, const std::string& text) const
    {
        ASSERT_TRUE(os::writeFile(path(name), bytesOf(text)));
    }

    // Whole contents by path, so that comparing two results shows a file added, removed or
    // changed.
    std::map<std::filesystem::path, std::string> allFiles() const
    {
        std::map<std::filesystem::path, std::string> contents;
        for (const auto& entry : std::filesystem::directory_iterator(files.path()))
            contents[entry.path()] = readText(entry.path());
        return contents;
    }

    ScratchFolder files;
    ScratchFolder logs;
    std::string output;
    std::string errors;
};

/// The textbook analogue bell, at the default Q.
double bell(double frequency, double centre, double decibels)
{
    const std::complex<double> s(0, frequency / centre);
    // At the centre s * s is -1 and cancels the 1, which leaves a / (1 / a), or a squared. That is
    // 10^(decibels / 20), so the result there is `decibels` itself.
    const double a = std::pow(10, decibels / 40);
    return 20 * std::log10(std::abs((s * s + s * a / 0.707 + 1.0) / (s * s + s / a / 0.707 + 1.0)));
}

// The two bands work one after the other, so their decibels add up. The centres and gains are
// those that `Render` sets: Band3 at 450 Hz with -4.5 dB and Band5 at 8000 Hz with 9 dB.
void expectTwoBells(const Sound& response, int channel, double tolerance)
{
    for (const double frequency : {100, 450, 1000, 3000, 8000, 16000})
        EXPECT_NEAR(decibelsAt(response, channel, frequency),
                    bell(frequency, 450, -4.5) + bell(frequency, 8000, 9), tolerance)
            << frequency << " Hz";

    const std::span samples(response.channel(channel), kFrames);
    const auto peak = std::ranges::max_element(samples, {}, [](float sample) { return std::abs(sample); });
    // The largest sample has to stay at the impulse's own frame even in a mode with 4096 frames of
    // latency, so the host must have taken the delay out of the file.
    EXPECT_EQ(peak - samples.begin(), kImpulseFrame);
    // The sign tells the channels apart, as `writeImpulse` makes only the first one positive.
    EXPECT_EQ(*peak > 0, channel == 0);
}

// One processing mode and what to expect of it. `value` is passed to --set as it stands, `latency`
// is the number the host reports, and `tolerance` is in decibels.
struct Mode {
    const char* name;
    const char* value;
    int latency;
    double tolerance;
    // The block size of the second stereo run, which has to sound the same as the first at 512.
    const char* otherBlock;
};

class Render : public CommandLine, public testing::WithParamInterface<Mode> {};

TEST_P(Render, FollowsTheAnalogueResponseInTimeWithTheInputAtAnyBlockSize)
{
    const Mode& mode = GetParam();
    std::vector<Sound> responses;
    // The first run is the reference for the other two: stereo at another block size, and mono.
    for (const auto& [channels, block] :
         {std::pair(2, "512"), std::pair(2, mode.otherBlock), std::pair(1, "33")}) {
        writeImpulse("in.wav", channels);
        // Options stand before, between and after the file names, which must make no difference.
        // The report keeps the order of the settings. A gain spans 36 dB about its middle: (0.375
        // - 0.5) * 36 is -4.5 dB, and (0.75 - 0.5) * 36 is 9 dB.
        ASSERT_EQ(run({"render", "--set", "Band3 Gain=0.375", file("in.wav"), file("out.wav"), "--block",
                       block, "--set", "Band5 Gain=0.75", "--set", std::string("Mode=") + mode.value}),
                  0)
            << errors;
        EXPECT_TRUE(output.starts_with("Band3 Gain: -4.50 dB\nBand5 Gain: 9.00 dB\n")) << output;
        EXPECT_TRUE(output.ends_with("\nlatency: " + std::to_string(mode.latency) + "\n")) << output;
        EXPECT_EQ(errors, "");

        // The reference holds for this pass only, since the next `emplace_back` may move the
        // vector's elements.
        const Sound& response = responses.emplace_back(readSound(path("out.wav")));
        ASSERT_EQ(response.format().frames, kFrames);
        ASSERT_EQ(response.format().channels, channels);
        for (int channel = 0; channel < channels; ++channel)
            expectTwoBells(response, channel, mode.tolerance);
        // In the first pass this compares the response with itself. In the last it compares mono
        // with the left channel of stereo.
        for (int frame = 0; frame < kFrames; ++frame)
            ASSERT_NEAR(response.channel(0)[frame], responses[0].channel(0)[frame], 1e-6) << frame;
    }
}

// The blocks go from a single frame to 65536, which is more than the whole sound.
INSTANTIATE_TEST_SUITE_P(Modes, Render,
                         testing::Values(Mode{"Digital", "0", 0, 0.5, "1"},
                                         Mode{"DigitalPlus", "0.25", 0, 0.3, "17"},
                                         Mode{"MinimumPhase", "0.5", 0, 0.1, "65536"},
                                         Mode{"AnaloguePhase", "0.75", 4096, 0.1, "2027"},
                                         Mode{"LinearPhase", "1", 4096, 0.1, "1"}),
                         [](const auto& tested) { return tested.param.name; });

TEST_F(CommandLine, ASavedBankGivesTheSameSoundAndAFileMayReplaceItself)
{
    // The first run applies a setting on top of a bank and saves the outcome. The second has only
    // that saved bank to go by and writes over its own input, yet must give the same bytes.
    writeImpulse("in.wav", 2);
    ASSERT_EQ(run({"render", file("in.wav"), file("out.wav"), "--set", "Band4 Gain=0.25", "--bank",
                   KELVANOR_SOURCE_FOLDER "/examples/demo.kvb", "--save-bank", file("bank.kvb")}),
              0)
        << errors;
    using std::filesystem::perms;
    std::filesystem::permissions(path("in.wav"), perms::owner_read | perms::owner_write);
    // Read back rather than taken as set, because not every file system can hold these exact
    // permissions.
    const perms permitted = std::filesystem::status(path("in.wav")).permissions();
    ASSERT_EQ(run({"render", file("in.wav"), file("in.wav"), "--bank", file("bank.kvb")}), 0) << errors;
    EXPECT_EQ(std::filesystem::status(path("in.wav")).permissions(), permitted);

    const Sound replaced = readSound(path("in.wav"));
    // A gain of 0.25 is (0.25 - 0.5) * 36 = -9 dB for Band4.
    EXPECT_LT(decibelsAt(replaced, 0, 3100), -7) << "--set did not come after --bank";
    EXPECT_LT(decibelsAt(replaced, 0, 260), -3) << "the bank was not loaded";
    const std::string bytes = readText(path("in.wav"));
    EXPECT_TRUE(bytes == readText(path("out.wav")));
    EXPECT_EQ(bytes.substr(8, 4), "WAVE");
    // In a WAV file whose format chunk comes first, byte 20 starts the format's tag, where 3 means
    // floating point, and byte 34 starts the number of bits in a sample.
    EXPECT_EQ(bytes[20], 3) << "the samples' format is not floating point";
    EXPECT_EQ(bytes[34], 32);
    // The input, the output and the bank: no temporary file may stay behind.
    EXPECT_EQ(allFiles().size(), 3u);
}

/// As a recorder leaves a WAV file when it crashes.
std::string withoutLengths(std::string wav)
{
    // The four bytes after a chunk's name are its length, and they become zero while the size of
    // the file stays the same.
    for (const char* chunk : {"RIFF", "data"})
        wav.replace(wav.find(chunk) + 4, 4, 4, '\0');
    return wav;
}

TEST_F(CommandLine, AFailureIsOneLineAndHarmsNoFile)
{
    writeImpulse("in.wav", 2);
    writeImpulse("three.wav", 3);
    // The header still promises 20011 frames of 8 bytes, or 160088 bytes of samples.
    writeText("short.wav", readText(path("in.wav")).substr(0, 9000));
    writeText("unfinished.wav", withoutLengths(readText(path("in.wav"))));
    // The `s` suffix keeps the zero bytes; a plain literal would end at the first one.
    writeText("short.rf64", "RF64\xFF\xFF\xFF\xFFWAVEds64\x1C\0\0\0\0\0\x10\0\0\0\0\0"s);
    writeSound(path("slow.wav"), Sound({100, 1, 10}));
    writeImpulse("locked.wav", 1);
    std::filesystem::permissions(path("locked.wav"), std::filesystem::perms::owner_read);
    writeText("text", "neither a sound nor a bank");
    const std::string in = file("in.wav");
    // `old` exists and must keep its contents, while `fresh` must never come into being. The cases
    // use one or the other to show that a refusal neither overwrites nor creates.
    const std::string old = file("text");
    const std::string fresh = file("new.wav");

    // Each case pairs the arguments with a piece of text that the one line of complaint must
    // contain.
    std::vector<std::pair<Words, std::string>> cases = {
        {{"render", file("absent.wav"), fresh}, file("absent.wav") + ": no such file"},
        {{"render", old, old}, "not a sound file"},
        {{"render", file("short.wav"), fresh}, "damaged"},
        {{"render", file("short.rf64"), fresh}, "its end is missing"},
        {{"render", file("unfinished.wav"), file("unfinished.wav")}, "never finished"},
        {{"render", file("slow.wav"), fresh}, "100 Hz"},
        {{"render", in, file("locked.wav")}, "read-only"},
        {{"render", file("three.wav"), old}, "3 channels"},
        {{"render", in, in, "--bank", file("absent.kvb")}, "absent.kvb: no such file"},
        {{"render", in, in, "--bank", old}, "not a bank"},
        {{"render", in, fresh, "--set", "Treble=1"}, "\"Treble\""},
        {{"render", in, in, "--set", "Gain=1.01", "--save-bank", old}, "from 0 to 1"},
        {{"render", in, fresh, "--set", "Gain=nan"}, "from 0 to 1"},
        {{"render", in, fresh, "--set", "Gain=0,5"}, "from 0 to 1"},
        {{"render", in, fresh, "--set", "Gain"}, "NAME=VALUE"},
        {{"render", in, fresh, "--block", "0"}, "--block"},
        {{"render", in, fresh, "--program", "21"}, "--program"},
        {{"render", in, fresh, "--program", "0"}, "--program"},
        {{"render", in, file("absent/out.wav")}, "cannot be written"},
        {{"render", in, os::utf8FromPath(logs.path())}, "not a file"},
        {{"render", in, old, "--save-bank", file("absent/bank.kvb")}, "cannot be written"},
        {{"render", in, fresh, "--save-bank", in}, "would overwrite"},
        {{"render", in, old, "--bank", old}, "would overwrite"},
        {{"edit", in, "--screenshot", in}, "would overwrite"},
        {{"edit", file("three.wav"), "--screenshot", old}, "3 channels"},
        {{"edit", in, "--screenshot", file("absent/editor.png")}, "cannot be written"},
        {{}, "--help"},
        {{"rendr", in, fresh}, "\"rendr\""},
    };
    // A stereo frame has 8 bytes, and the length of the whole file is in doubt by as many.
    for (int missing = 1; missing <= 8; ++missing) {
        // Without 1 to 7 bytes the last frame is incomplete. Without 8 the rest is a whole number
        // of frames, and only the length in the header tells that one is gone.
        const std::string name = "cut" + std::to_string(missing) + ".wav";
        const std::string whole = readText(path("in.wav"));
        writeText(name, whole.substr(0, whole.size() - missing));
        cases.push_back({{"render", file(name), fresh}, "its end is missing"});
    }
    // Taken after the last input is written, so that any difference comes from a run.
    const auto before = allFiles();
    for (const auto& [arguments, complaint] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        EXPECT_EQ(run(arguments), 1);
        EXPECT_NE(errors.find(complaint), std::string::npos) << errors;
        EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
        EXPECT_EQ(output, "") << "it did some work before it refused";
        EXPECT_TRUE(allFiles() == before);
    }
    std::filesystem::permissions(path("locked.wav"),
                                 std::filesystem::perms::owner_all); // Or Windows keeps it.
}

TEST_F(CommandLine, PrintsTheValuesThatItRendersWith)
{
    writeImpulse("in.wav", 1);
    // A gain of 1 would be 18 dB, but A/B=1 comes later and changes it, so the report must say
    // 0.00 dB. It shows the values rendered with, not those asked for.
    ASSERT_EQ(
        run({"render", file("in.wav"), file("out.wav"), "--set", "Band3 Gain=1", "--set", "A/B=1", "--set",
             "Band4 Frequency=0.5", "--set", "Band4 Frequency=0.6", "--set", "Band4 Frequency=0.65"}),
        0);
    const Library library;
    const Instance instance(library);
    std::string expected = "Band3 Gain: 0.00 dB\nA/B: " + instance.text("A/B", 1) + '\n';
    // A parameter set three times gets three lines, each with its own value.
    for (const double value : {0.5, 0.6, 0.65})
        expected += "Band4 Frequency: " + instance.text("Band4 Frequency", value) + '\n';
    EXPECT_TRUE(output.starts_with(expected)) << output;
    // If these two read the same, the check above could not tell whether each line had its own
    // value.
    EXPECT_NE(instance.text("Band4 Frequency", 0.6), instance.text("Band4 Frequency", 0.65));
}

TEST_F(CommandLine, PlaysTheProgramChosenAndKeepsTheBanksSnapshots)
{
    // Program 1 is current, and snapshot A holds it, which a choice of another program must not bring back.
    writeText("bank.kvb", R"({"presets": [{"parameters": {"kBand4Gain": 0.333333}},
                                          {"parameters": {"kBand4Gain": 0.5}},
                                          {"parameters": {"kBand4Gain": 0.75}}],
                              "AB": [{"parameters": {"kBand4Gain": 0.333333}}, {"parameters": {"kBand4Gain": 0.6}}],
                              "settings": {"currentPreset": 0, "currentAB": 0}})");
    writeImpulse("in.wav", 1);
    const Library library;
    // --program counts from 1, while the bank's "currentPreset" counts from 0. With no option the
    // first preset plays: (0.333333 - 0.5) * 36 is -6 dB. The second gives 0 dB and the third 9
    // dB.
    for (const auto& [program, decibels] : {std::pair("", -6.0), std::pair("2", 0.0), std::pair("3", 9.0)}) {
        Words arguments{"render",         file("in.wav"), file("out.wav"),  "--bank",
                        file("bank.kvb"), "--save-bank",  file("saved.kvb")};
        if (*program != '\0')
            arguments.insert(arguments.end(), {"--program", program});
        ASSERT_EQ(run(arguments), 0) << errors;
        EXPECT_NEAR(decibelsAt(readSound(path("out.wav")), 0, 2000), decibels, 0.2) << program;

        Instance saved(library);
        ASSERT_EQ(saved.setChunk(saved.bankChunkID(), bytesOf(readText(path("saved.kvb")))),
                  AAX_Result::kSuccess);
        // The second snapshot holds 0.6 in the bank, which none of the presets has, so finding it
        // shows that the snapshot went through the save whichever program was chosen.
        saved.set("A/B", snapshot(1));
        EXPECT_NEAR(saved.value("Band4 Gain"), 0.6, 1e-6) << program;
    }
}

TEST_F(CommandLine, TellsNamesApartAsTheFileSystemDoes)
{
    writeImpulse("in.wav", 1);
    // Asked of the file system itself, since the answer can differ between folders on one machine.
    // Where both names mean one file, saving the bank would destroy the input and is refused;
    // elsewhere input, output and bank lie side by side.
    const bool capitalsAreSmallLetters = std::filesystem::exists(path("IN.wav"));
    const int exitCode = run({"render", file("in.wav"), file("out.wav"), "--save-bank", file("IN.wav")});
    if (capitalsAreSmallLetters) {
        EXPECT_EQ(exitCode, 1);
        EXPECT_NE(errors.find("would overwrite"), std::string::npos) << errors;
        EXPECT_EQ(allFiles().size(), 1u);
    } else {
        EXPECT_EQ(exitCode, 0) << errors;
        EXPECT_EQ(allFiles().size(), 3u);
    }
}

TEST_F(CommandLine, AReportThatCannotBeWrittenIsAFailure)
{
    // Every write to this Linux device fails for lack of space. Under Wine the machine's root
    // folder is drive Z.
    const std::filesystem::path full = std::filesystem::exists("/dev/full") ? "/dev/full" : "Z:/dev/full";
    writeImpulse("in.wav", 1);
    const auto before = allFiles();
    // Not through `run`, which would send the output to a file that can be written.
    EXPECT_EQ(runProgram(system::programFolder() / KELVANOR_HOST_PROGRAM,
                         {"render", file("in.wav"), file("out.wav")}, full, logs / "errors"),
              1);
    EXPECT_NE(readText(logs / "errors").find("report"), std::string::npos) << readText(logs / "errors");
    // The rendered sound must not be left behind either when the report fails.
    EXPECT_TRUE(allFiles() == before);
}

TEST_F(CommandLine, SavesTheEditorsPictureAtTheSizeOfTheBanksPage)
{
    writeImpulse("in.wav", 1);
    writeText("bank.kvb", R"({"presets": [], "settings": {"currentPage": 1}})");
    ASSERT_EQ(run({"edit", file("in.wav"), "--bank", file("bank.kvb"), "--screenshot", file("editor.png")}),
              0)
        << errors;

    const std::string png = readText(path("editor.png"));
    // A PNG file has its first chunk's name at byte 12, then the width and the height in four
    // bytes each, highest first: 0x02F8 is 760 and 0x01D8 is 472.
    EXPECT_EQ(png.substr(12, 12), "IHDR\0\0\x02\xF8\0\0\x01\xD8"s) << "not 760 x 472";
    EXPECT_GT(png.size(), 10000u) << "too plain to be the editor";
}

TEST_F(CommandLine, DescribesThePlugInAndItself)
{
    ASSERT_EQ(run({"describe"}), 0) << errors;
    // Without spaces the check does not depend on the width of the columns.
    std::erase(output, ' ');
    for (const char* line :
         {"KelvanorbyTarnwick", "\nmono", "\nstereo", "\nBand4Frequency[Adl]100010Hz2000Hz22000Hz\n"})
        EXPECT_NE(output.find(line), std::string::npos) << line;

    ASSERT_EQ(run({"--help"}), 0);
    EXPECT_NE(output.find("Examples:"), std::string::npos);
}

} // namespace
} // namespace kelvanor::test
