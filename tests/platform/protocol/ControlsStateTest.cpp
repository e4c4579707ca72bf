/*
 * Pins down the bytes of encoded controls, and checks that decoding refuses data that was cut or
 * altered.
 */
#include "platform/protocol/ControlsState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvanor::test {
namespace {

const ControlsState kControls{{"a", 0.5f}, {"b", true}};

TEST(ControlsState, KeepsTheBytesThatProjectsHold)
{
    // Each record is an identifier closed by a zero, a type letter and four bytes, lowest first:
    // 0, 0, 0, 0x3F is 0x3F000000, the float 0.5. The last four bytes are the hash.
    const std::vector<std::uint8_t> bytes{'a', 0, 'f', 0, 0, 0,    0x3F, 'b',  0,
                                          'b', 1, 0,   0, 0, 0x9C, 0x92, 0xD8, 0xD9};
    EXPECT_EQ(encodeControls(kControls), bytes);
    EXPECT_EQ(decodeControls(bytes), kControls);
}

TEST(ControlsState, RefusesEveryCutEveryFlippedBitAndANumberThatIsNone)
{
    const auto whole = encodeControls(kControls);
    for (std::size_t at = 0; at < whole.size(); ++at) {
        EXPECT_FALSE(decodeControls(std::span(whole).first(at)));
        for (int bit = 0; bit < 8; ++bit) {
            auto flipped = whole;
            flipped[at] ^= 1 << bit;
            EXPECT_FALSE(decodeControls(flipped));
        }
    }
    EXPECT_FALSE(decodeControls(encodeControls({{"a", NAN}})));

    // The hash is right, but the zero ends the identifier early and the record runs off the end.
    EXPECT_FALSE(decodeControls(encodeControls({{std::string("a\0f", 3), true}})));
}

} // namespace
} // namespace kelvanor::test
