/*
 * Compares the number formatting and reading functions with the C runtime where it gives the same
 * form, and with fixed texts elsewhere. The tables concentrate on the borders: ties, signs of
 * zero, overflow, and input that only begins with a number. Readers return an optional, so a zero
 * that was read stays distinct from no number at all. The last test repeats a few conversions
 * under a locale with a decimal comma.
 */
#include "docs/NumberText.h"

#include "docs/JSON.h"
#include "support/DecimalComma.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

namespace kelvanor::test {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::string printedByTheRuntime(double value, int decimals, int width)
{
    // The longest text is the lowest double with six decimals: a sign, 309 digits, a point and six
    // more make 317 characters.
    char text[400];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    return text;
}

TEST(NumberText, FixedFormIsThatOfTheRuntime)
{
    // A fixed seed gives the same values in every run, so a failure can be repeated.
    std::mt19937_64 random(1);
    for (int i = 0; i < 4000; ++i) {
        // Sixteenths bring exact ties and negative zeros; random bits bring every magnitude.
        const double value = i % 2 ? (i - 2000) / 16.0 - 1 / 32.0 * (i % 3) : std::bit_cast<double>(random());
        // 7 and 9 share no factor with each other or with the alternation of the two kinds of
        // value, so each kind meets every pair of decimals and width.
        const int decimals = i % 7;
        const int width = i % 9;
        // Random bits also form infinities and NaNs, whose text is checked against fixed strings
        // below.
        if (std::isfinite(value)) {
            ASSERT_EQ(formatFixed(value, decimals, width), printedByTheRuntime(value, decimals, width));
        }
    }
    const double lowest = std::numeric_limits<double>::lowest();
    EXPECT_EQ(formatFixed(lowest, 6), printedByTheRuntime(lowest, 6, 0));
    EXPECT_EQ(formatFixed(-kInfinity, 1), "-inf");
    // The sign of a NaN is dropped, and the width still pads it with a blank.
    EXPECT_EQ(formatFixed(-std::nan(""), 1, 4), " nan");
}

TEST(NumberText, ShowsNoMinusSignBeforeAValueThatRoundsToZero)
{
    struct Case {
        double value;
        int decimals;
        const char* shown;
    };
    // The sign depends on the rounded digits and not on the value: -0.4 shows as "0", while -0.06
    // to one decimal keeps its minus. -0.005 is stored slightly beyond the tie, so it rounds to
    // -0.01.
    for (const auto& [value, decimals, shown] :
         {Case{-0.001, 2, "0.00"}, Case{-0.0, 1, "0.0"}, Case{-0.4, 0, "0"}, Case{-0.005, 2, "-0.01"},
          Case{-0.06, 1, "-0.1"}, Case{-12.0, 0, "-12"}, Case{-INFINITY, 1, "-inf"}, Case{0.001, 2, "0.00"}})
        EXPECT_EQ(formatShown(value, decimals), shown) << value << " to " << decimals;
}

TEST(NumberText, PrintsExponentsAndIntegers)
{
    // The exponent has at least three digits.
    EXPECT_EQ(formatExponent(1e-7), "1.000000e-007");
    // Rounding to six decimals turns 9.9999999 into 10, so the carry must raise the exponent from
    // 9 to 10.
    EXPECT_EQ(formatExponent(-9.9999999e9), "-1.000000e+010");
    EXPECT_EQ(formatExponent(5e-324), "4.940656e-324");
    EXPECT_EQ(formatExponent(-kInfinity), "-inf");
    EXPECT_EQ(formatInt(INT_MIN), "-2147483648");
    EXPECT_EQ(formatInt(7, 3), "007");
    // Zero takes a plus sign.
    EXPECT_EQ(formatSignedInt(0) + formatSignedInt(-48), "+0-48");
    // The width pads with zeros, and without one there are just as many digits as needed.
    EXPECT_EQ(formatHex(0x1F, 4) + formatHex(0xFFFFFFFF), "001fffffffff");
}

TEST(NumberText, ReadsIntegersWithoutOverflow)
{
    // Blanks and one sign may come first, and reading stops at the first character that is no
    // digit. A leading zero does not mean octal, and values out of range stop at the limits of
    // int. Without a digit right after the sign there is no result.
    const std::pair<const char*, std::optional<int>> decimal[] = {{" \t+12px", 12},
                                                                  {"-7.9", -7},
                                                                  {"010", 10},
                                                                  {"-2147483648", INT_MIN},
                                                                  {"2147483648", INT_MAX},
                                                                  {"-99999999999999999999999", INT_MIN},
                                                                  {"", {}},
                                                                  {"+-1", {}},
                                                                  {"- 1", {}},
                                                                  {"kBypass", {}}};
    for (const auto& [text, value] : decimal)
        EXPECT_EQ(readInt(text), value) << text;

    // The prefix is optional in either case. In "0xg" no digit follows it, so only the leading 0
    // is read. A minus wraps around, so -1 gives all bits set, while nine digits stop at the
    // largest value.
    const std::pair<const char*, std::optional<std::uint32_t>> hexadecimal[] = {
        {"5785a6", 0x5785A6}, {" 0XFF00ff00;", 0xFF00FF00}, {"0xg", 0},
        {"-1", 0xFFFFFFFF},   {"123456789", 0xFFFFFFFF},    {"g", {}}};
    for (const auto& [text, value] : hexadecimal)
        EXPECT_EQ(readHex(text), value) << text;

    // Converting either of these with a plain cast would be undefined behaviour, so the results
    // are fixed here.
    EXPECT_EQ(truncateToInt(-kInfinity), INT_MIN);
    EXPECT_EQ(truncateToInt(std::nan("")), 0);
}

TEST(NumberText, ReadsTheLeadingDecimalNumber)
{
    // Longer than the range of a double in decimal places, so digits and exponent must be weighed
    // together: a 1 with 400 zeros is infinite alone, yet exactly 1 with e-400.
    const std::string zeros(400, '0');
    const std::pair<std::string, std::optional<double>> cases[] = {{" +1.5 kHz", 1.5},
                                                                   {"-.5", -0.5},
                                                                   {"2.", 2},
                                                                   {"1.5.", 1.5},
                                                                   {"1,5", 1},
                                                                   {"1e3", 1000},
                                                                   {"1e+", 1},
                                                                   {"0x10", 0},
                                                                   {"5e-324", 5e-324},
                                                                   {"0e99999999999", 0},
                                                                   {"-1e99999999999", -kInfinity},
                                                                   {"1e-99999999999", 0},
                                                                   {"1" + zeros, kInfinity},
                                                                   {"1" + zeros + "e-10", kInfinity},
                                                                   {"0." + zeros + "1e10", 0},
                                                                   {zeros + "1e-330", 0},
                                                                   {"1" + zeros + "e-400", 1},
                                                                   {"", {}},
                                                                   {".", {}},
                                                                   {"e5", {}},
                                                                   {"--1", {}},
                                                                   {"inf", {}},
                                                                   {"nan", {}}};
    // An empty optional in the table means that no number was found. "0x10" does give one, the 0
    // before the x.
    for (const auto& [text, value] : cases)
        EXPECT_EQ(readDecimal(text), value) << text;
}

TEST(NumberText, ADecimalCommaChangesNoText)
{
    // Lives to the end of the test, so each check below runs under it.
    const DecimalComma locale;
    EXPECT_EQ(formatFixed(1234.5, 2), "1234.50");
    EXPECT_EQ(readDecimal("1.5"), 1.5);
    // The comma still ends the number, though the locale would take it for the decimal point.
    EXPECT_EQ(readDecimal("1,5"), 1);
    // Covers reading and writing at once, with one number in the fixed form and one in the
    // exponent form.
    EXPECT_EQ(printJSONUnformatted(*parseJSON("[0.25,1.5e-7]")), "[0.250000,1.500000e-007]");
    // Only ASCII letters are folded, so the order of keys does not depend on the locale.
    EXPECT_NE(jsonCompareNoCase("\xC4", "\xE4"), 0); // one letter in two cases, in this locale
}

} // namespace
} // namespace kelvanor::test
