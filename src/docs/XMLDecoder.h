#pragma once

#include "docs/XML.h"

namespace kelvanor {

constexpr std::string_view kXMLWhitespace = " \t\r\n";
constexpr std::string_view kXMLQuotes = "\"'";

enum class XMLTextMode {
    kCharacterData,   ///< character references and general entities
    kEntityValue,     ///< character references and parameter entities
    kSection,         ///< nothing but line ends
    kCDataAttribute,  ///< as character data, with blanks for all white space
    kTokensAttribute, ///< likewise, with the blanks trimmed and collapsed
};

constexpr XMLTextMode attributeMode(XMLAttributeType type)
{
    return type == XMLAttributeType::kCData ? XMLTextMode::kCDataAttribute : XMLTextMode::kTokensAttribute;
}

/// Resolves the references in one document's texts. A few nested entities can stand for gigabytes, so all
/// replacement text that it goes through comes out of one allowance.
class XMLDecoder {
public:
    explicit XMLDecoder(std::size_t documentLength) : allowance(kMaxXMLExpansion + 2 * documentLength) {}

    /// The result is incomplete once isExhausted().
    std::string decodeXMLText(std::string_view text, const XMLEntities& entities, XMLTextMode mode);

    /// False when `value` leads back to `name`, through references that start with `sigil`.
    bool checkXMLEntity(std::string_view name, std::string_view value, const XMLEntities& entities,
                        char sigil);

    bool isExhausted() const { return exhausted; }

private:
    bool spend(std::size_t bytes);

    std::size_t allowance;
    bool exhausted = false;
};

} // namespace kelvanor
