#pragma once

#include "docs/XML.h"

namespace kelvanor {

/// Grows a document's tree in document order. It remembers where each chain of links ends, so adding an
/// element never walks over its siblings.
class XMLTreeBuilder {
public:
    explicit XMLTreeBuilder(XMLDocument& target) : document(target) {}

    /// The innermost open element; null before the root and after it.
    XMLElement* current() const { return open.empty() ? nullptr : open.back().element; }
    std::size_t depth() const { return open.size(); }
    bool hasRoot() const { return !document.name.empty(); }

    /// The first tag names the document itself. Every later one needs an open element.
    void openXMLTag(std::string_view name, XMLAttributeList attributes);

    /// False unless `name` is that of the innermost open element.
    bool closeXMLTag(std::string_view name);

private:
    struct OpenElement {
        XMLElement* element;
        XMLElement* lastChild = nullptr;
        XMLElement* lastNewName = nullptr;
        std::map<std::string_view, XMLElement*> lastByName = {};
    };

    XMLElement& addXMLChild();
    static void insertXMLElement(XMLElement& element, OpenElement& parent);

    XMLDocument& document;
    std::vector<OpenElement> open;
};

} // namespace kelvanor
