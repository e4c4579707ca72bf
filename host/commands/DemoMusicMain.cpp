// Writes the music that `kelvanor-host edit` plays into a file, so that `make run` has something to render.

#include "host/System.h"
#include "host/commands/DemoMusic.h"
#include "host/commands/SoundFile.h"
#include "platform/os/Files.h"

#include <iostream>

int main(int argc, char** argv)
try {
    using namespace kelvanor;
    const auto arguments = host::system::startProgram(argc, argv);
    if (arguments.size() != 1)
        throw std::invalid_argument("give the name of the WAV file to write");
    host::writeSound(os::pathFromUtf8(arguments[0]), host::composeDemoMusic());
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << "kelvanor-demo-music: " << error.what() << '\n';
    return EXIT_FAILURE;
}
