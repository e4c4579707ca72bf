/*
 * Runs the linked fuzz target over the files of the corpus folder as an ordinary test.
 */
#include "fuzz/Fuzzer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace kelvanor::test {
namespace {

TEST(Corpus, ReplaysCleanly)
{
    // With an empty folder the loop would pass without testing anything.
    ASSERT_FALSE(std::filesystem::is_empty(KELVANOR_CORPUS));
    for (const auto& entry : std::filesystem::directory_iterator(KELVANOR_CORPUS)) {
        // Said beforehand, since a failure ends the process.
        std::fprintf(stderr, "%s\n", entry.path().c_str());
        std::vector<char> input(entry.file_size());
        ASSERT_TRUE(std::ifstream(entry.path(), std::ios::binary).read(input.data(), std::ssize(input)));
        fuzzOneInput({input.data(), input.size()});
    }
}

} // namespace
} // namespace kelvanor::test
