/*
 * Hangs each opened element under the innermost open one, with the document itself as the root; a
 * stack of open elements holds the ends of the chains, and a matching closing tag pops it.
 */
#include "docs/XMLTreeBuilder.h"

#include <utility>

namespace kelvanor {

void XMLTreeBuilder::openXMLTag(std::string_view name, XMLAttributeList attributes)
{
    XMLElement& element = open.empty() ? document : addXMLChild();
    element.name = name;
    element.attributes = std::move(attributes);
    if (!open.empty())
        insertXMLElement(element, open.back());
    open.push_back({&element});
}

bool XMLTreeBuilder::closeXMLTag(std::string_view name)
{
    if (open.empty() || current()->name != name)
        return false;
    open.pop_back();
    return true;
}

XMLElement& XMLTreeBuilder::addXMLChild()
{
    return *document.descendants.emplace_back(std::make_unique<XMLElement>());
}

void XMLTreeBuilder::insertXMLElement(XMLElement& element, OpenElement& parent)
{
    element.parent = parent.element;
    element.offset = parent.element->text.size();

    if (XMLElement* previous = std::exchange(parent.lastChild, &element))
        previous->ordered = &element;
    else
        parent.element->child = &element;

    // Children a, b, a give a -> b through `sibling`, while the second a follows the first through
    // `next` and leaves `lastNewName` at b.
    if (XMLElement* namesake = std::exchange(parent.lastByName[element.name], &element))
        namesake->next = &element;
    else if (XMLElement* previous = std::exchange(parent.lastNewName, &element))
        previous->sibling = &element;
}

} // namespace kelvanor
