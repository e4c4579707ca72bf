#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A lenient XML reader without namespaces, validation or external entities. Nothing is shared: any thread
// but the audio thread may work on a document that it alone uses.

namespace kelvanor {

struct XMLAttribute {
    std::string name;
    std::string value;

    bool operator==(const XMLAttribute&) const = default;
};

/// In document order. A value without quotes becomes the name of a pair of its own: x=15 gives ("x", "")
/// and ("15", ""). The layouts are written that way, and their builder joins the two again.
using XMLAttributeList = std::vector<XMLAttribute>;

/// Belongs to its document, as does every element that it links to.
struct XMLElement {
    std::string name;
    XMLAttributeList attributes;
    std::string text;       ///< all character data directly inside, white space included
    std::size_t offset = 0; ///< where the element stands in its parent's text

    XMLElement* parent = nullptr;
    XMLElement* child = nullptr;   ///< the first one
    XMLElement* ordered = nullptr; ///< the parent's next child
    XMLElement* next = nullptr;    ///< the parent's next child of the same name
    XMLElement* sibling = nullptr; ///< from the first child of one name to the first of the next name
};

/// What a declaration says of an attribute's white space: kept as blanks, or also trimmed and collapsed.
enum class XMLAttributeType : char { kCData = ' ', kOther = '*' };

/// Recorded only: an element that lacks the attribute is not given it.
struct XMLAttributeDefault {
    std::optional<std::string> value;
    XMLAttributeType type = XMLAttributeType::kCData;
};

struct XMLProcessingInstruction {
    std::string text;
    char position = '<'; ///< '<' before the root element's start tag, '>' after it

    bool operator==(const XMLProcessingInstruction&) const = default;
};

/// Of two declarations of one name, the first holds.
template <typename Value>
using XMLNameMap = std::map<std::string, Value, std::less<>>;

/// Replacement texts by entity name, the name with its ";".
using XMLEntities = XMLNameMap<std::string>;

/// The root element, and what the text says around it. It keeps no reference to that text.
struct XMLDocument : XMLElement {
    XMLDocument() = default;
    XMLDocument(const XMLDocument&) = delete;
    XMLDocument& operator=(const XMLDocument&) = delete;

    /// "[error near line 3]: missing >", of 127 bytes at most; empty when the whole text was read.
    std::string errorText;
    bool standalone = false;
    XMLEntities entities;
    XMLNameMap<XMLNameMap<XMLAttributeDefault>> attributeDefaults;            ///< by element, then attribute
    XMLNameMap<std::vector<XMLProcessingInstruction>> processingInstructions; ///< by target

    /// Every element under the root, in one flat list so that no shape of tree is freed by recursion.
    std::vector<std::unique_ptr<XMLElement>> descendants;
};

using XMLDocumentPtr = std::unique_ptr<XMLDocument>;

/// Deeper nesting is an error, so a caller may walk a tree by recursion.
constexpr std::size_t kMaxXMLDepth = 128;

/// Entities may supply this many bytes, and twice the length of the document; more is an error.
constexpr std::size_t kMaxXMLExpansion = 1 << 20;

/// Reads UTF-8, or UTF-16 behind its signature, up to the first NUL. Never null: after an error the
/// document holds what had been read.
XMLDocumentPtr parseXML(std::string_view text);

/// Frees a document before its owner goes out of scope.
void freeXML(XMLDocumentPtr& document);

} // namespace kelvanor
