/*
 * Checks how typed text becomes a number and a verdict, for plain numbers and for note names. The
 * two table tests hand a reader function and its rows to expectReadings, which compares both kind
 * and number. The last test goes round the loop instead, from a frequency to its note name and
 * back.
 */
#include "editor/controls/TypedValue.h"

#include "plug/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvanor::test {
namespace {

using enum TypedValue::Kind;

struct Case {
    std::string text;
    TypedValue::Kind kind;
    float number = 0;
};

void expectReadings(TypedValue (*read)(std::string_view), std::initializer_list<Case> cases)
{
    for (const auto& [text, kind, number] : cases) {
        const TypedValue typed = read(text);
        EXPECT_EQ(typed.kind, kind) << text;
        // The tolerance is a share of the expected number, about 0.009 for 440, so the rows that
        // give no number demand exactly 0.
        EXPECT_NEAR(typed.number, number, 2e-5 * std::abs(number)) << text;
    }
}

TEST(TypedValues, Numbers)
{
    // A small k can also stand for the decimal point, so "1k5" is 1500, while a capital K is
    // passed over. 1e39 is beyond the range of a float and must be ignored, not turned into
    // infinity.
    expectReadings(readTypedNumber, {{" -4.5 dB", kNumber, -4.5},
                                     {"0", kNumber, 0},
                                     {"1k5", kNumber, 1500},
                                     {"2k", kNumber, 2000},
                                     {"1.5k", kNumber, 1500},
                                     {"12.0 kHz", kNumber, 12000},
                                     {"2K", kNumber, 2},
                                     {std::string(255, '9'), kNumber, 1e31f},
                                     {"", kDefault},
                                     {"abc", kDefault},
                                     {"k", kDefault},
                                     {"1e39", kIgnored},
                                     {"-1e999", kIgnored},
                                     {"-inf", kIgnored},
                                     {"NaN", kIgnored}});
}

TEST(TypedValues, Notes)
{
    const std::string endless(400, '9');
    // A signed number after the octave is in cents: A4-50 is 440 * 2^(-50/1200), or 427.474.
    // A4294967300 is 2^32 + 4, which a 32-bit octave that wrapped round would take for A4.
    expectReadings(readTypedNote, {{"A4", kNumber, 440},
                                   {"a#4", kNumber, 466.164f},
                                   {"C4", kNumber, 261.626f},
                                   {"B3", kNumber, 246.942f},
                                   {" G2", kNumber, 97.999f},
                                   {"C-1", kNumber, 8.1758f},
                                   {"A4-50", kNumber, 427.474f},
                                   {"E5+10", kNumber, 663.074f},
                                   {"abc", kNumber, 27.5},
                                   {"440 Hz", kIgnored},
                                   {"A", kIgnored},
                                   {"F#", kIgnored},
                                   {"A-", kIgnored},
                                   {"A4294967300", kIgnored},
                                   {std::string("A").append(endless).append("-").append(endless), kIgnored}});
}

TEST(TypedValues, AShownNoteReadsBackWithinACent)
{
    for (int step = 0; step < 700; ++step) {
        // Each step is about 20.65 cents up, so the 700 steps from 5 Hz to some 21 kHz fall at
        // varied distances from the nearest semitone.
        const float hertz = 5 * std::pow(1.012f, static_cast<float>(step));
        EXPECT_NEAR(1200 * std::log2(readTypedNote(noteName(hertz)).number / hertz), 0, 1.001) << hertz;
    }
}

} // namespace
} // namespace kelvanor::test
