/*
 * Hands each input from libFuzzer to the linked fuzz target.
 */
#include "fuzz/Fuzzer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kelvanor::test::fuzzOneInput({reinterpret_cast<const char*>(data), size});
    return 0;
}
