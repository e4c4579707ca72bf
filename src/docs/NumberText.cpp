/*
 * Writes numbers through std::to_chars and reads them through std::from_chars. The writers fill a
 * buffer sized for the longest result in toText() and pad the text afterwards. The readers take
 * white space and a sign off with a TextCursor, parse an unsigned magnitude, and only then settle
 * sign and overflow. Nothing is kept between calls.
 */
#include "docs/NumberText.h"

#include "docs/TextCursor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kelvanor {
namespace {

/// A sign, the 309 digits of the largest double, and a point.
constexpr int kMaxLengthBeforeDecimals = std::numeric_limits<double>::max_exponent10 + 3;
constexpr int kExponentDecimals = 6;
constexpr int kExponentDigits = 3;

// `maxLength` must cover the longest possible result: only the place where std::to_chars stopped
// is used, not its error code.
template <typename... Arguments>
std::string toText(int maxLength, Arguments... arguments)
{
    std::string text(maxLength, '\0');
    const char* end = std::to_chars(text.data(), text.data() + text.size(), arguments...).ptr;
    text.resize(end - text.data());
    return text;
}

std::string formatDouble(double value, std::chars_format format, int decimals)
{
    // The sign of a NaN means nothing and depends on the processor.
    return std::isnan(value) ? "nan" : toText(kMaxLengthBeforeDecimals + decimals, value, format, decimals);
}

// Fills in front of everything, so zeros have to go on before a sign does. A width below the
// length, even a negative one, changes nothing.
std::string padded(std::string text, int width, char filler)
{
    if (std::ssize(text) < width)
        text.insert(0, width - text.size(), filler);
    return text;
}

std::string formatDigits(std::uint32_t value, int base, int digits)
{
    return padded(toText(std::numeric_limits<std::uint32_t>::digits10 + 1, value, base), digits, '0');
}

/// Skips white space and a sign; true for a minus.
bool readSign(TextCursor& cursor)
{
    cursor.takeWhile(" \t\n\v\f\r");
    const bool negative = cursor.peek() == '-';
    cursor.skipOneOf("+-");
    return negative;
}

std::optional<std::uint32_t> readDigits(std::string_view text, int base)
{
    // An overflow leaves the value as it is.
    std::uint32_t value = std::numeric_limits<std::uint32_t>::max();
    if (std::from_chars(text.data(), text.data() + text.size(), value, base).ec ==
        std::errc::invalid_argument)
        return std::nullopt;
    return value;
}

/// Tells the two ways apart in which an unsigned decimal number can be out of a double's range.
bool isTooLarge(std::string_view number)
{
    // Counts the digits before the point, or the zeros after it as negative, and adds the
    // exponent: 1e400 gives 1 + 400, too large; 0.001e-400 gives -2 - 400, too small.
    TextCursor cursor(number);
    cursor.takeWhile("0");
    std::int64_t magnitude = std::ssize(cursor.takeWhile(kDecimalDigits));
    if (magnitude == 0 && cursor.skip("."))
        magnitude = -std::ssize(cursor.takeWhile("0"));
    cursor.takeUntil("eE");
    cursor.take(1);
    return magnitude + readInt(cursor.rest()).value_or(0) > 0;
}

} // namespace

std::string formatFixed(double value, int decimals, int width)
{
    // Negative decimals count as none, which also keeps the buffer in toText() from shrinking.
    return padded(formatDouble(value, std::chars_format::fixed, std::max(decimals, 0)), width, ' ');
}

std::string formatShown(double value, int decimals)
{
    // Rounding comes first: -0.004 with two decimals becomes "-0.00", and only that text shows
    // that the sign must go.
    std::string text = formatFixed(value, decimals);
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string formatExponent(double value)
{
    std::string text = formatDouble(value, std::chars_format::scientific, kExponentDecimals);
    if (!std::isfinite(value))
        return text;
    // The last sign is the exponent's: "1.500000e-07" is split after it, and "07" becomes "007".
    const std::size_t digits = text.find_last_of("+-") + 1;
    return text.substr(0, digits) + padded(text.substr(digits), kExponentDigits, '0');
}

std::string formatInt(int value, int digits)
{
    // Unsigned negation gives the lowest int its magnitude, 2147483648, which no int can hold.
    const auto bits = static_cast<std::uint32_t>(value);
    return value < 0 ? '-' + formatDigits(0 - bits, 10, digits) : formatDigits(bits, 10, digits);
}

std::string formatSignedInt(int value)
{
    return value < 0 ? formatInt(value) : '+' + formatInt(value);
}

std::string formatHex(std::uint32_t value, int digits)
{
    return formatDigits(value, 16, digits);
}

std::optional<int> readInt(std::string_view text)
{
    TextCursor cursor(text);
    // A double holds every 32-bit magnitude exactly with either sign, so truncateToInt() can do
    // the clamping.
    const double sign = readSign(cursor) ? -1 : 1;
    const auto magnitude = readDigits(cursor.rest(), 10);
    return magnitude ? std::optional(truncateToInt(sign * *magnitude)) : std::nullopt;
}

std::optional<std::uint32_t> readHex(std::string_view text)
{
    TextCursor cursor(text);
    const bool negative = readSign(cursor);
    const bool prefixed = cursor.skip("0x") || cursor.skip("0X");
    const auto magnitude = readDigits(cursor.rest(), 16);
    // After a bare "0x" the zero itself counts as the number.
    if (!magnitude)
        return prefixed ? std::optional(0U) : std::nullopt;
    return negative ? 0 - *magnitude : *magnitude;
}

std::optional<double> readDecimal(std::string_view text)
{
    TextCursor cursor(text);
    const bool negative = readSign(cursor);
    // Keeps out a second minus and the words "inf" and "nan", which std::from_chars would accept.
    if (!cursor.isAtOneOf(".0123456789"))
        return std::nullopt;

    const std::string_view number = cursor.rest();
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::invalid_argument)
        return std::nullopt;
    // Out of range, `value` is still 0, which is right for too small a number. Stopping at `end`
    // keeps isTooLarge() from finding an exponent in the text that follows.
    if (error == std::errc::result_out_of_range && isTooLarge({number.data(), end}))
        value = std::numeric_limits<double>::infinity();
    return negative ? -value : value;
}

int truncateToInt(double value)
{
    using Limits = std::numeric_limits<int>;
    // Casting a NaN or a double beyond the limits would be undefined, so both are dealt with
    // before the cast.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

} // namespace kelvanor
