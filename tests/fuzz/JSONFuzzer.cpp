/*
 * Parses the input and, when that succeeds, prints the tree in both styles and requires each text
 * to parse back into a matching tree.
 */
#include "fuzz/Fuzzer.h"

#include "docs/JSON.h"

#include <algorithm>
#include <cmath>

namespace kelvanor::test {
namespace {

/// Whether `copy` holds all of `original` that printing keeps.
bool matches(const JSONNode& original, const JSONNode& copy)
{
    if (original.name != copy.name)
        return false;
    // JSON has no infinity, so it has to come back as null.
    if (std::isinf(original.valueDouble))
        return copy.type == kJSONNull;

    // Six decimals, which above 1e9 are those of the exponent form.
    const double magnitude = std::abs(original.valueDouble);
    // At 5e12 the tolerance is 5e6, at 20 it is 1e-6.
    const double tolerance = magnitude > 1e9 ? 1e-6 * magnitude : 1e-6;
    const auto childrenMatch = [](const JSONPtr& a, const JSONPtr& b) { return matches(*a, *b); };
    return original.type == copy.type && original.valueString == copy.valueString &&
           std::abs(original.valueDouble - copy.valueDouble) <= tolerance &&
           std::ranges::equal(original.children, copy.children, childrenMatch);
}

} // namespace

void fuzzOneInput(std::string_view input)
{
    const JSONPtr tree = parseJSON(input);
    if (!tree)
        return;
    for (const std::string& text : {printJSONFormatted(*tree), printJSONUnformatted(*tree)}) {
        JSONNode copy;
        // An empty rest means that the parser consumed the whole text.
        require(parseJSONValue(copy, text) == "", "what is printed reads back to its end");
        require(matches(*tree, copy), "what is printed reads back as the same tree");
    }
}

} // namespace kelvanor::test
