/*
 * Prints a tree as JSON text, compact or indented with tabs. A writer object serves one call: it
 * walks the tree depth first, appends to a single string and counts the values as it goes. Each
 * step answers whether it succeeded, and one failure abandons the whole text, so a caller gets
 * either a complete value or nothing. Numbers and strings are turned into text by functions that
 * need no writer.
 */
#include "docs/JSON.h"

#include "docs/JSONEscapes.h"
#include "docs/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

// Saved projects, bank files and the registry hold these texts, so their form is fixed to the byte.

namespace kelvanor {
namespace {

constexpr int kDecimals = 6;
constexpr double kSmallestFixed = 1e-6;
constexpr double kLargestFixed = 1e9;

// Whole numbers are tried before the limits on size, or 0 and 2000000000 would print with an
// exponent. So 3 prints as an integer, 5000000000, too large for an int, as fixed without
// decimals, 2.5 with six decimals, and 0.0000005 or 1234567890.5 with an exponent.
std::string printJSONNumber(double value)
{
    if (!std::isfinite(value))
        return "null";

    const auto isNear = [value](double whole) {
        // An absolute tolerance, so a value as tiny as 1e-17 prints as 0.
        return std::abs(whole - value) <= std::numeric_limits<double>::epsilon();
    };
    if (const int truncated = truncateToInt(value); isNear(truncated))
        return formatInt(truncated);
    if (isNear(std::floor(value)))
        return formatFixed(value, 0);
    if (std::abs(value) < kSmallestFixed || std::abs(value) > kLargestFixed)
        return formatExponent(value);
    return formatFixed(value, kDecimals);
}

class JSONWriter {
public:
    // A negative depth counts as 0; converted to the unsigned member as it is, it would become a
    // huge indent.
    JSONWriter(int depth, bool isFormatted) : outerDepth(std::max(depth, 0)), formatted(isFormatted) {}

    // Moves the text out, so it can be called only on a writer that is done with afterwards.
    std::string print(const JSONNode& root) && { return printValue(root, 0) ? std::move(text) : ""; }

private:
    /// `nesting` counts the arrays and objects around the value.
    bool printValue(const JSONNode& node, int nesting)
    {
        if (++values > kMaxJSONValues)
            return false;
        switch (node.type) {
        case kJSONFalse:
            return append("false");
        case kJSONTrue:
            return append("true");
        case kJSONNull:
            return append("null");
        case kJSONNumber:
            return append(printJSONNumber(node.valueDouble));
        case kJSONString:
            return append(printJSONStringValue(node));
        case kJSONArray:
            // The outermost container has nesting 0, so 127 is the last to pass: 128 levels, as
            // many as the reader takes.
            return nesting < kMaxJSONDepth && printJSONArray(node, nesting);
        case kJSONObject:
            return nesting < kMaxJSONDepth && printJSONObject(node, nesting);
        }
        return false;
    }

    bool printJSONArray(const JSONNode& array, int nesting)
    {
        text += '[';
        for (const JSONPtr& element : array.children) {
            // Compares pointers, not contents. No two elements share a node, so only the first
            // goes without a comma.
            if (element != array.children.front())
                text += formatted ? ", " : ",";
            if (!printValue(*element, nesting + 1))
                return false;
        }
        return append("]");
    }

    bool printJSONObject(const JSONNode& object, int nesting)
    {
        text += '{';
        for (const JSONPtr& member : object.children) {
            if (member != object.children.front())
                text += ',';
            // Each member gets its own line when formatted, while the elements of an array stay on
            // one.
            breakLine(nesting + 1);
            text += printJSONString(member->name);
            text += formatted ? ":\t" : ":";
            if (!printValue(*member, nesting + 1))
                return false;
        }
        // Runs for an object without members too, so its formatted braces stand on separate lines.
        breakLine(nesting);
        return append("}");
    }

    void breakLine(std::size_t nesting)
    {
        // With an outer depth of 2, the members of the outermost object get 2 + 1 = 3 tabs.
        if (formatted)
            text.append("\n").append(outerDepth + nesting, '\t');
    }

    /// Always true, so that it can end a value.
    bool append(std::string_view piece)
    {
        text += piece;
        return true;
    }

    std::size_t outerDepth;
    bool formatted;
    std::string text;
    int values = 0;
};

} // namespace

std::string printJSONValue(const JSONNode& node, int depth, bool formatted)
{
    try {
        return JSONWriter(depth, formatted).print(node);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::string printJSONFormatted(const JSONNode& node)
{
    return printJSONValue(node, 0, true);
}

std::string printJSONUnformatted(const JSONNode& node)
{
    return printJSONValue(node, 0, false);
}

std::string printJSONString(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (const std::size_t known = kJSONEscapedBytes.find(c); known != std::string_view::npos)
            quoted += {'\\', kJSONEscapeLetters[known]};
        else if (const auto byte = static_cast<unsigned char>(c); byte < ' ')
            quoted.append("\\u").append(formatHex(byte, kJSONCodeDigits));
        else
            quoted += c;
    }
    return quoted + '"';
}

std::string printJSONStringValue(const JSONNode& node)
{
    return printJSONString(node.valueString);
}

} // namespace kelvanor
