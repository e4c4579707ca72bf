/*
 * Turns the command line into one of three commands with its options, and runs it. Options are
 * written straight into structs that `run` owns, and a command's callback hands its struct on once
 * the arguments are parsed. The command therefore runs inside the call to `parse`, while those
 * structs are still alive. Errors end in `main`, as a message on standard error and a failing exit
 * code.
 */
#include "host/System.h"
#include "host/commands/BankFile.h"
#include "host/commands/Commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace kelvanor::host {

namespace {

// A render's piece holds at least one whole block, so this also bounds its buffer: 1048576 frames
// of stereo floats take 8 MiB.
constexpr int kLargestBlock = 1 << 20;

constexpr const char* kExamples = R"(Examples:
  kelvanor-host describe
  kelvanor-host render mix.wav out.wav --bank examples/demo.kvb --program 3
  kelvanor-host render mix.wav out.wav --set "Band4 Gain=0.6" --set "Mode=1" --save-bank mine.kvb
  kelvanor-host edit mix.wav --bank mine.kvb
  kelvanor-host edit --screenshot editor.png)";

/// Arguments are UTF-8, which a path would not assume on Windows.
template <typename Path>
CLI::Option* addFile(CLI::App& command, const std::string& name, Path& path, const std::string& help)
{
    // The path is held by reference and filled in during parsing, so it must outlive the parse. It
    // keeps its initial value when the option is not given.
    const auto store = [&path](const std::string& text) { path = os::pathFromUtf8(text); };
    return command.add_option_function<std::string>(name, store, help)->type_name("FILE");
}

void addRender(CLI::App& app, RenderOptions& options)
{
    CLI::App& command = *app.add_subcommand("render", "Equalise a sound file");
    addFile(command, "IN", options.input, "A mono or stereo sound file")->required();
    addFile(command, "OUT", options.output, "The result, as 32-bit float WAV, in time with IN")->required();
    addFile(command, "--bank", options.bank, "Load this bank first");
    // Zero cannot be typed, as the range starts at 1; it stays the default and means the bank's
    // own choice.
    command
        .add_option("--program", options.program, "Then play this program of the bank, not its own choice")
        ->check(CLI::Range(1, kBankPrograms).description(""))
        ->type_name("1-20");
    // Each --set takes a single value, or a file name after it would be read as another setting.
    command.add_option("--set", options.settings, "Then set a parameter that `describe` lists, from 0 to 1")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
    command.add_option("--block", options.blockFrames, "Frames in each call to the plug-in")
        ->check(CLI::Range(1, kLargestBlock).description(""))
        ->capture_default_str();
    addFile(command, "--save-bank", options.savedBank, "Save the resulting bank");
    command.callback([&options] { runRender(options); });
}

void addEdit(CLI::App& app, EditOptions& options)
{
    CLI::App& command = *app.add_subcommand("edit", "Open the editor, with sound playing through it");
    addFile(command, "FILE", options.sound,
            "A mono or stereo sound file to loop, in place of the built-in music");
    addFile(command, "--bank", options.bank, "Load this bank first");
    addFile(command, "--screenshot", options.screenshot, "Save the editor's picture after a second, and exit")
        ->type_name("PNG");
    command.callback([&options] { runEdit(options); });
}

/// The parser would only say that a command is missing.
void requireKnownCommand(const CLI::App& app, const std::vector<std::string>& arguments)
{
    // The first argument that does not start with a dash is taken for the command. With options
    // alone, such as --help, there is nothing to check.
    const auto word = std::ranges::find_if(
        arguments, [](const std::string& argument) { return !argument.starts_with('-'); });
    if (word != arguments.end() &&
        app.get_subcommands([&](const CLI::App* command) { return command->get_name() == *word; }).empty())
        throw Failure("there is no command \"" + *word + "\" (see --help)");
}

void run(std::vector<std::string> arguments)
{
    CLI::App app("Loads Kelvanor.aaxplugin from beside this program, as a workstation would.",
                 "kelvanor-host");
    app.allow_windows_style_options(false); // Or a path that starts with a slash would be an option.
    app.footer(kExamples);
    app.require_subcommand(1);

    RenderOptions render;
    EditOptions edit;
    app.add_subcommand("describe", "List the effect, its components and its parameters")
        ->callback(runDescribe);
    addRender(app, render);
    addEdit(app, edit);

    requireKnownCommand(app, arguments);
    try {
        std::ranges::reverse(arguments); // The parser takes them from the back.
        app.parse(arguments);
    } catch (const CLI::Success& request) {
        // A request for help arrives as an exception too. `Success` derives from `ParseError`, so
        // it has to be caught first; the program then ends with success.
        app.exit(request);
    } catch (const CLI::ParseError& error) {
        throw Failure(std::string(error.what()) + " (see --help)");
    }
}

} // namespace

} // namespace kelvanor::host

int main(int argc, char** argv)
try {
    kelvanor::host::run(kelvanor::host::system::startProgram(argc, argv));
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << "kelvanor-host: " << error.what() << '\n';
    return EXIT_FAILURE;
}
