/*
 * Reads JSON text into a tree by recursive descent. One reader object holds the cursor and the
 * count of values for a whole parse. It picks the kind of value from the next bytes, and arrays
 * and objects call back into the same method for their children. A false result travels up through
 * every level and ends the parse, and the public functions turn it, or a lack of memory, into an
 * empty answer.
 */
#include "docs/JSON.h"

#include "docs/JSONEscapes.h"
#include "docs/NumberText.h"
#include "docs/TextCursor.h"
#include "docs/Unicode.h"

#include <algorithm>
#include <new>
#include <utility>

namespace kelvanor {
namespace {

struct Keyword {
    std::string_view text;
    JSONType type;
    int valueInt;
};

constexpr Keyword kKeywords[] = {{"null", kJSONNull, 0}, {"false", kJSONFalse, 0}, {"true", kJSONTrue, 1}};

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

class JSONReader {
public:
    explicit JSONReader(std::string_view text) : cursor(beforeNul(text)) {}

    std::string_view rest() const { return cursor.rest(); }

    /// `nesting` counts the arrays and objects around the value.
    bool parseValue(JSONNode& node, int nesting)
    {
        // Counted over the whole text, containers included, so an array may hold at most 249,999
        // plain elements.
        if (++values > kMaxJSONValues)
            return false;
        // A keyword matches as a prefix: "nullx" reads as null and leaves "x", which inside an
        // array then fails for want of a comma or bracket.
        for (const Keyword& keyword : kKeywords) {
            if (cursor.skip(keyword.text)) {
                node.type = keyword.type;
                node.valueInt = keyword.valueInt;
                return true;
            }
        }
        if (cursor.peek() == '-' || isDigit(cursor.peek())) {
            node.type = kJSONNumber;
            node.valueDouble = parseJSONNumber();
            node.valueInt = truncateToInt(node.valueDouble);
            return true;
        }
        if (cursor.skip("["))
            return parseChildren(node, kJSONArray, "]", nesting + 1);
        if (cursor.skip("{"))
            return parseChildren(node, kJSONObject, "}", nesting + 1);
        if (!parseJSONString(node.valueString))
            return false;
        node.type = kJSONString;
        return true;
    }

private:
    void skipWhitespace() { cursor = TextCursor(skipJSONWhitespace(cursor.rest())); }

    bool skipPunctuation(std::string_view mark)
    {
        skipWhitespace();
        return cursor.skip(mark);
    }

    bool parseChildren(JSONNode& parent, JSONType type, std::string_view closer, int nesting)
    {
        // Set before any child is read, so that a node left by a failure already has its type.
        parent.type = type;
        // The outermost container arrives here with 1, so 128 levels pass and the 129th fails.
        if (nesting > kMaxJSONDepth)
            return false;
        if (skipPunctuation(closer))
            return true;
        do {
            // Joined to the parent before it is read, so that a failure leaves the partial child
            // in the tree.
            JSONNode& child = *addJSONItemToArray(parent, newJSONNode());
            skipWhitespace();
            if (type == kJSONObject && !(parseJSONString(child.name) && skipPunctuation(":")))
                return false;
            skipWhitespace();
            // A value must follow each comma, so "[1,]" fails here on the bracket.
            if (!parseValue(child, nesting))
                return false;
        } while (skipPunctuation(","));
        // The failed search for a comma has already skipped the white space.
        return cursor.skip(closer);
    }

    /// Lenient: a zero may lead, and the digits of the whole number or of the exponent may be missing.
    double parseJSONNumber()
    {
        const bool negative = cursor.skip("-");
        const std::string_view start = cursor.rest();
        cursor.skip("0");
        // "012" reads as 12, but "00" stops after its first zero and leaves the second unread.
        if (cursor.peek() != '0')
            cursor.takeWhile(kDecimalDigits);
        // The point belongs to the number only if a digit follows: "1.x" reads 1 and leaves ".x".
        if (isDigit(cursor.peek(1)) && cursor.skip("."))
            cursor.takeWhile(kDecimalDigits);
        if (cursor.skipOneOf("eE")) {
            cursor.skipOneOf("+-");
            cursor.takeWhile(kDecimalDigits);
        }
        // The difference in length is what has been consumed: for "12.5]" it is 5 - 1 = 4 bytes.
        const double magnitude = readDecimal(start.substr(0, start.size() - rest().size())).value_or(0);
        return negative ? -magnitude : magnitude;
    }

    /// The end of the text closes a string too.
    bool parseJSONString(std::string& text)
    {
        if (!cursor.skip("\""))
            return false;
        text = cursor.takeUntil("\"\\");
        while (cursor.skip("\\")) {
            parseEscape(text);
            text += cursor.takeUntil("\"\\");
        }
        cursor.skip("\"");
        return true;
    }

    void parseEscape(std::string& text)
    {
        if (cursor.skip("u")) {
            // A code of 0 adds nothing, so an escape never puts a NUL into the string.
            if (const char32_t code = parseCodePoint())
                appendUTF8(text, code);
            return;
        }
        // Looked up before the cursor moves on. The two tables run in parallel: "n" is at index 4,
        // where the other holds the newline. A letter in neither, such as "/", stands for itself.
        const std::size_t known = kJSONEscapeLetters.find(cursor.peek());
        const std::string_view letter = cursor.take(1);
        text += known == std::string_view::npos ? letter : kJSONEscapedBytes.substr(known, 1);
    }

    /// 0 for an escape that stands for no character.
    char32_t parseCodePoint()
    {
        const char32_t first = parseCodeUnit();
        if (!isHighSurrogate(first))
            return isLowSurrogate(first) ? 0 : first;
        // D83D followed by DE00 combines to 1F600. If the second unit is no low surrogate, both
        // are dropped; if no escape follows, only the first is, and the text after it is kept.
        const char32_t second = cursor.skip("\\u") ? parseCodeUnit() : 0;
        return isLowSurrogate(second) ? combineSurrogates(first, second) : 0;
    }

    char32_t parseCodeUnit()
    {
        // Digits that cannot be read count as no character.
        const char32_t unit = readHex(cursor.take(kJSONCodeDigits)).value_or(0);
        return unit <= 0xFFFF ? unit : 0;
    }

    TextCursor cursor;
    int values = 0;
};

} // namespace

JSONPtr parseJSON(std::string_view text)
{
    try {
        JSONPtr root = newJSONNode();
        // The white space must go first, because parseJSONValue() expects the value at the very
        // start.
        return parseJSONValue(*root, skipJSONWhitespace(text)) ? std::move(root) : nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::optional<std::string_view> parseJSONValue(JSONNode& node, std::string_view text)
{
    try {
        JSONReader reader(text);
        return reader.parseValue(node, 0) ? std::optional(reader.rest()) : std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::string_view skipJSONWhitespace(std::string_view text)
{
    // The parameter is unsigned, since as a signed char the bytes of UTF-8 sequences would be
    // negative and pass for white space.
    const auto isWhitespace = [](unsigned char byte) { return byte != 0 && byte <= ' '; };
    return {std::ranges::find_if_not(text, isWhitespace), text.end()};
}

} // namespace kelvanor
