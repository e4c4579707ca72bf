#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as text. The host owns the C locale and may have chosen a decimal comma, so nothing here asks it.
// [any thread but the audio thread: texts allocate]

namespace kelvanor {

/// As "%<width>.<decimals>f": blanks in front fill the width. Non-finite values give "inf", "-inf" or "nan".
std::string formatFixed(double value, int decimals, int width = 0);

/// The same, for a value shown to a user: with no sign before one that rounds to zero, which would read as a
/// cut that is not there.
std::string formatShown(double value, int decimals);

/// As "%e" with three exponent digits: "1.500000e-007".
std::string formatExponent(double value);

/// As "%d", with zeros in front up to `digits` digits. The sign is not counted.
std::string formatInt(int value, int digits = 1);

/// As "%+d".
std::string formatSignedInt(int value);

/// As "%x", with zeros in front up to `digits` digits.
std::string formatHex(std::uint32_t value, int digits = 1);

// The readers skip white space, take one sign and the number that follows, and ignore the rest.
// They answer nothing when no digit is there.

/// As "%d". A number beyond the range of an int gives the nearer limit.
std::optional<int> readInt(std::string_view text);

/// As "%x": "0x" may lead, and a minus sign gives the two's complement. Beyond 32 bits it gives 0xFFFFFFFF.
std::optional<std::uint32_t> readHex(std::string_view text);

/// Digits with an optional point and exponent, correctly rounded. Too large a number gives an infinity, too
/// small a one zero. The words "inf" and "nan" are no numbers.
std::optional<double> readDecimal(std::string_view text);

/// Truncates toward zero, stopping at the limits of an int. NaN gives 0. [any thread]
int truncateToInt(double value);

} // namespace kelvanor
