/*
 * Turns typed text into a parameter value, either as a plain number or as a note converted to
 * hertz. Both readers end in the same finite check, so a result too large for a float leaves the
 * parameter alone. The note reader consumes its text piece by piece, so the order of its steps is
 * the grammar.
 */
#include "editor/controls/TypedValue.h"

#include "docs/JSON.h"
#include "docs/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace kelvanor {
namespace {

constexpr std::size_t kMaxNumberLength = 31;

constexpr std::string_view kNoteLetters = "abcdefgABCDEFG";
// Indexed by the position in kNoteLetters modulo 7, which joins both cases: "C" is at 9, and 9 % 7
// = 2 gives 3 semitones.
constexpr std::array kSemitonesAboveA{0, 2, 3, 5, 7, 8, 10};
/// Octaves are counted from here.
constexpr int kSemitonesToC = 3;
constexpr double kA4Frequency = 440;

TypedValue numberIfFinite(double value)
{
    // A NaN fails this comparison too, and is ignored.
    if (std::abs(value) <= std::numeric_limits<float>::max())
        return {TypedValue::Kind::kNumber, static_cast<float>(value)};
    return {};
}

/// Whoever types "-inf" for a gain does not want 0 dB.
bool namesNonFiniteNumber(std::string_view text)
{
    // The min turns a failed search into the end of the text, since substr throws for a start
    // beyond it.
    const std::string_view word = text.substr(std::min(text.find_first_not_of(" \t+-"), text.size()), 3);
    return jsonCompareNoCase(word, "inf") == 0 || jsonCompareNoCase(word, "nan") == 0;
}

bool skip(std::string_view& text, char character)
{
    const bool found = text.starts_with(character);
    if (found)
        text.remove_prefix(1);
    return found;
}

/// No digits make 0, and too many an infinity.
double takeDigits(std::string_view& text)
{
    const std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
    text.remove_prefix(digits.size());
    return readDecimal(digits).value_or(0);
}

} // namespace

TypedValue readTypedNumber(std::string_view text)
{
    if (namesNonFiniteNumber(text))
        return {};

    std::string digits(text.substr(0, kMaxNumberLength));
    double multiplier = 1;
    if (const std::size_t k = digits.find('k'); k != std::string::npos) {
        digits[k] = '.';
        multiplier = 1000;
    }

    const double value = readDecimal(digits).value_or(0) * multiplier;
    // A zero counts as a number only if a 0 was typed, so "0" sets 0 while "abc" asks for the
    // default.
    if (value == 0 && digits.find('0') == std::string::npos)
        return {TypedValue::Kind::kDefault};
    return numberIfFinite(value);
}

TypedValue readTypedNote(std::string_view text)
{
    const std::size_t letter = text.find_first_of(kNoteLetters);
    if (letter == std::string_view::npos)
        return {};
    const int natural = kSemitonesAboveA[kNoteLetters.find(text[letter]) % kSemitonesAboveA.size()];
    text.remove_prefix(letter + 1);

    const int semitones = natural + (skip(text, '#') ? 1 : 0);
    // The first minus after the letter belongs to the octave, a later one to the cents: "A-1", but
    // "A4-50".
    const double octaveSign = skip(text, '-') ? -1 : 1;
    if (text.empty())
        return {};
    // Octave numbers turn at C while semitones count from A, so C to G take one off: "C4" is 440 *
    // 2^(3/12 + 3 - 4), about 261.6 Hz.
    const double octave = octaveSign * takeDigits(text) - (natural >= kSemitonesToC ? 1 : 0);

    const double centsSign = skip(text, '-') ? -1 : 1;
    skip(text, '+');
    const double cents = centsSign * takeDigits(text);

    return numberIfFinite(kA4Frequency * std::exp2(semitones / 12.0 + cents / 1200 + octave - 4));
}

} // namespace kelvanor
