/*
 * Makes a randomly named folder under the system's temporary one.
 */
#include "support/ScratchFolder.h"

#include <random>
#include <string>

namespace kelvanor::test {

ScratchFolder::ScratchFolder()
{
    std::random_device random;
    // A name already taken answers false, and another is drawn.
    do
        folder = std::filesystem::temp_directory_path() / ("kelvanor-test-" + std::to_string(random()));
    while (!std::filesystem::create_directory(folder));
}

ScratchFolder::~ScratchFolder()
{
    // Keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace kelvanor::test
