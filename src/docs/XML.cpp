#include "docs/XML.h"

#include "docs/Unicode.h"
#include "docs/XMLReader.h"

#include <utility>

namespace kelvanor {
namespace {

/// The replacements are character references, which unlike a bare "&" are not read a second time.
constexpr std::pair<std::string_view, std::string_view> kXMLDefaultEntities[] = {
    {"lt;", "&#60;"}, {"gt;", "&#62;"}, {"quot;", "&#34;"}, {"apos;", "&#39;"}, {"amp;", "&#38;"}};

XMLDocumentPtr newXMLDocument()
{
    auto document = std::make_unique<XMLDocument>();
    for (const auto& [name, replacement] : kXMLDefaultEntities)
        document->entities.emplace(name, replacement);
    return document;
}

} // namespace

XMLDocumentPtr parseXML(std::string_view text)
{
    std::string utf8Copy;
    if (hasUTF16Signature(text)) {
        utf8Copy = convertUTF16ToUTF8(text);
        text = utf8Copy;
    }
    // The last byte is a terminator, whatever it holds, unless it closes a tag.
    if (!text.empty() && !text.ends_with('>'))
        text.remove_suffix(1);

    XMLDocumentPtr document = newXMLDocument();
    XMLReader(*document, beforeNul(text)).read();
    return document;
}

void freeXML(XMLDocumentPtr& document)
{
    document.reset();
}

} // namespace kelvanor
