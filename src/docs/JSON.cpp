/*
 * Builds JSON trees and looks things up in them. Each parent owns its children through a vector of
 * unique pointers, so a node has one owner and goes when its parent does. The creating functions
 * hand out loose nodes, which the adding functions move into an array or object. Look-ups answer
 * plain pointers into the tree, valid only while the node lives.
 */
#include "docs/JSON.h"

#include "docs/NumberText.h"

#include <algorithm>
#include <utility>

namespace kelvanor {
namespace {

/// 0 beyond the end.
int lowerCaseByte(std::string_view text, std::size_t index)
{
    // Read as unsigned, so that bytes above 127 sort after ASCII whether or not plain char is
    // signed.
    const int byte = index < text.size() ? static_cast<unsigned char>(text[index]) : 0;
    return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
}

// Searches in order, so the first of several equal names wins. Both public overloads share it,
// since a const unique pointer still gives a pointer to a mutable node.
JSONNode* findMember(const JSONNode* object, std::string_view name)
{
    if (!object || object->type != kJSONObject)
        return nullptr;
    for (const JSONPtr& member : object->children)
        if (jsonCompareNoCase(member->name, name) == 0)
            return member.get();
    return nullptr;
}

} // namespace

JSONPtr newJSONNode(JSONType type)
{
    auto node = std::make_unique<JSONNode>();
    node->type = type;
    return node;
}

JSONPtr createJSONObject()
{
    return newJSONNode(kJSONObject);
}

JSONPtr createJSONArray()
{
    return newJSONNode(kJSONArray);
}

JSONPtr createJSONString(std::string_view text)
{
    JSONPtr node = newJSONNode(kJSONString);
    node->valueString = text;
    return node;
}

JSONPtr createJSONNumber(double value)
{
    JSONPtr node = newJSONNode(kJSONNumber);
    node->valueDouble = value;
    // Derived here so that the two number fields agree from the start.
    node->valueInt = truncateToInt(value);
    return node;
}

JSONPtr createJSONBool(bool flag)
{
    return newJSONNode(flag ? kJSONTrue : kJSONFalse);
}

JSONNode* addJSONItemToArray(JSONNode& array, JSONPtr item)
{
    // The node is on the heap, so the pointer stays good when the vector grows.
    return item ? array.children.emplace_back(std::move(item)).get() : nullptr;
}

JSONNode* addJSONItemToObject(JSONNode& object, std::string_view name, JSONPtr item)
{
    // The name must be set before the item is moved away.
    if (item)
        item->name = name;
    return addJSONItemToArray(object, std::move(item));
}

void deleteJSON(JSONPtr& tree)
{
    tree.reset();
}

int getJSONArraySize(const JSONNode* array)
{
    return array ? static_cast<int>(array->children.size()) : 0;
}

const JSONNode* getJSONArrayItem(const JSONNode* array, int index)
{
    index = std::max(index, 0);
    return index < getJSONArraySize(array) ? array->children[index].get() : nullptr;
}

const JSONNode* getJSONObjectItem(const JSONNode* object, std::string_view name)
{
    return findMember(object, name);
}

JSONNode* getJSONObjectItem(JSONNode* object, std::string_view name)
{
    return findMember(object, name);
}

int jsonCompareNoCase(std::string_view a, std::string_view b)
{
    // Runs to the longer length, where the shorter text counts as 0: "ab" against "abc" gives 0 -
    // 99, so the shorter one sorts first.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        if (const int difference = lowerCaseByte(a, i) - lowerCaseByte(b, i))
            return difference;
    return 0;
}

} // namespace kelvanor
