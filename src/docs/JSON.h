#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// JSON trees, their reader and their writer. Nothing is shared: any thread but the audio thread may work on
// a tree that it alone uses.

namespace kelvanor {

enum JSONType { kJSONFalse, kJSONTrue, kJSONNull, kJSONNumber, kJSONString, kJSONArray, kJSONObject };

struct JSONNode;

/// Owns a node and everything under it.
using JSONPtr = std::unique_ptr<JSONNode>;

struct JSONNode {
    JSONType type = kJSONFalse;
    int valueInt = 0;              ///< `valueDouble` through truncateToInt(); 1 for a true that was read
    double valueDouble = 0;        ///< never NaN from the reader, but infinite for a number such as 1e999
    std::string valueString;       ///< bytes, UTF-8 by convention
    std::string name;              ///< empty unless the node is a member of an object; need not be unique
    std::vector<JSONPtr> children; ///< elements or members in order, none of them null
};

// The reader refuses a text beyond these limits, and the writer a tree, so that what is printed reads back.
// They keep a hostile file from using up the stack or the memory; a bank nests 4 deep and has 1600 values.
constexpr int kMaxJSONDepth = 128;
constexpr int kMaxJSONValues = 250'000;

// Building

JSONPtr newJSONNode(JSONType type = kJSONFalse);
JSONPtr createJSONObject();
JSONPtr createJSONArray();
JSONPtr createJSONString(std::string_view text);
JSONPtr createJSONNumber(double value);
JSONPtr createJSONBool(bool flag);

/// Appends `item` and answers it; it stays where it is for as long as its parent lives. Null is ignored.
JSONNode* addJSONItemToArray(JSONNode& array, JSONPtr item);
JSONNode* addJSONItemToObject(JSONNode& object, std::string_view name, JSONPtr item);

/// Frees a tree before its owner goes out of scope.
void deleteJSON(JSONPtr& tree);

// Querying. A null node counts as an empty one, so that look-ups can be chained.

/// Counts the members of an object too.
int getJSONArraySize(const JSONNode* array);

/// An index of 0 or below gives the first element or member, one past the end null.
const JSONNode* getJSONArrayItem(const JSONNode* array, int index);

/// The first member whose name matches under jsonCompareNoCase(), or null.
const JSONNode* getJSONObjectItem(const JSONNode* object, std::string_view name);
JSONNode* getJSONObjectItem(JSONNode* object, std::string_view name);

/// The difference of the first bytes that differ once ASCII letters are in lower case; 0 for equal texts.
int jsonCompareNoCase(std::string_view a, std::string_view b);

// Reading. A text ends with its view or at its first NUL.

/// The value that `text` starts with, or null. What follows the value is not examined.
JSONPtr parseJSON(std::string_view text);

/// Fills a fresh `node` from the value at the very start of `text` and answers the text after it. After a
/// failure `node` holds what had been read.
std::optional<std::string_view> parseJSONValue(JSONNode& node, std::string_view text);

/// Every byte from 1 to 32 is white space.
std::string_view skipJSONWhitespace(std::string_view text);

// Writing. Numbers keep six decimals, and one that is not finite prints as null. A failure gives the empty
// text, which no value prints as.

/// `depth` is the number of tabs that the surrounding formatted text is indented by.
std::string printJSONValue(const JSONNode& node, int depth, bool formatted);
std::string printJSONFormatted(const JSONNode& node);
std::string printJSONUnformatted(const JSONNode& node);

/// `text` in quotes, with its escapes.
std::string printJSONString(std::string_view text);
std::string printJSONStringValue(const JSONNode& node);

} // namespace kelvanor
