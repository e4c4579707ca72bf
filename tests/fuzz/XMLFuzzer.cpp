/*
 * Parses arbitrary text and checks the links of the resulting tree: parents, document order, the
 * chains of equal names and the count of all descendants. Input without a root must leave an error
 * message.
 */
#include "fuzz/Fuzzer.h"

#include "docs/XML.h"

namespace kelvanor::test {
namespace {

std::size_t countChildrenByName(const XMLElement& parent)
{
    std::size_t count = 0;
    // The outer loop visits the first element of each name and the inner one its namesakes, so
    // children a, b, a count as 2 + 1.
    for (const XMLElement* first = parent.child; first; first = first->sibling)
        for (const XMLElement* element = first; element; element = element->next, ++count)
            require(element->name == first->name, "a chain of namesakes holds one name");
    return count;
}

/// Answers the number of elements under `parent`.
std::size_t checkTree(const XMLElement& parent, std::size_t depth)
{
    require(depth <= kMaxXMLDepth, "the depth is bounded");
    std::size_t children = 0;
    std::size_t deeper = 0;
    std::size_t offset = 0;
    for (const XMLElement* child = parent.child; child; child = child->ordered, ++children) {
        require(child->parent == &parent && !child->name.empty(), "a child has its parent and a name");
        // Equal offsets are allowed, as when two children have no text between them.
        require(child->offset >= offset && child->offset <= parent.text.size(),
                "offsets run through the text");
        offset = child->offset;
        deeper += checkTree(*child, depth + 1);
    }
    require(countChildrenByName(parent) == children, "the chains by name reach every child once");
    return children + deeper;
}

} // namespace

void fuzzOneInput(std::string_view input)
{
    const XMLDocumentPtr document = parseXML(input);
    // The root itself is not counted on either side.
    require(checkTree(*document, 1) == document->descendants.size(), "every element is in the tree");
    require(!document->name.empty() || !document->errorText.empty(), "a text without a root is an error");
    require(document->errorText.size() <= 127, "a message is cut short");
}

} // namespace kelvanor::test
