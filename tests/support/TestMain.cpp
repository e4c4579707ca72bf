#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    // The headless system layer keeps its registry here, and no test may touch the user's own.
    const kelvanor::test::ScratchFolder configuration;
    static std::string variable = "XDG_CONFIG_HOME=" + configuration.path().string();
    putenv(variable.data());

    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
