/*
 * Shows the plug-in's editor while a sound loops through the instance, until the window is closed
 * or a requested picture is due. The calling thread runs the window's messages and takes the
 * instance's events, while the playback renders on another thread. The picture's file, the sound
 * and the bank are opened before the editor appears, so that a bad path ends the command early.
 */
#include "host/EditorWindow.h"
#include "host/commands/BankFile.h"
#include "host/commands/Commands.h"
#include "host/commands/DemoMusic.h"
#include "host/commands/PictureFile.h"
#include "host/commands/Playback.h"
#include "host/commands/SoundFile.h"

#include <iostream>

namespace kelvanor::host {

namespace {

constexpr std::chrono::milliseconds kLoopSlice{20};
constexpr double kSecondsBeforeScreenshot = 1;

/// In case a device opens and then never asks for audio.
constexpr std::chrono::seconds kLongestWaitForAudio{10};

Sound soundToLoop(const OptionalPath& file)
{
    if (!file)
        return composeDemoMusic();
    Sound sound = readSound(*file);
    if (sound.format().frames == 0)
        throw Failure(*file, "holds no sound");
    return sound;
}

} // namespace

void runEdit(const EditOptions& options)
{
    if (!options.screenshot && !system::hasScreen())
        throw Failure("this build has no screen: use --screenshot, or the Windows build");
    refuseToOverwrite(options.screenshot, {options.sound, options.bank});
    std::optional<StagedFile> screenshot;
    if (options.screenshot)
        screenshot.emplace(*options.screenshot);

    Sound sound = soundToLoop(options.sound);
    const Library library;
    // The instance takes its channels and rate from the sound, so this has to come before the
    // sound is moved into the playback.
    Instance instance(library, {sound.format().stem(), static_cast<float>(sound.format().sampleRate)});
    if (options.bank)
        loadBank(instance, *options.bank);
    instance.settle();

    const EditorWindow editor(instance);
    // Declared after the instance and so destroyed before it, since it renders through the
    // instance for as long as it lives.
    const Playback playback(instance, std::move(sound));
    if (!playback.isAudible())
        std::cout << "No audio device: the sound runs through the plug-in unheard." << std::endl;

    const auto patienceEnds = std::chrono::steady_clock::now() + kLongestWaitForAudio;
    // Time is counted in audio played; if too little is played, the picture is taken after 10
    // seconds all the same.
    const auto isPictureDue = [&] {
        return playback.secondsPlayed() >= kSecondsBeforeScreenshot ||
               std::chrono::steady_clock::now() > patienceEnds;
    };
    do {
        system::runMessageLoop(kLoopSlice);
        instance.takeEvents(); // This host records no automation.
    } while (!editor.window().wasAskedToClose() && !(options.screenshot && isPictureDue()));

    if (screenshot)
        writePng(*screenshot, editor.window().picture());
}

} // namespace kelvanor::host
