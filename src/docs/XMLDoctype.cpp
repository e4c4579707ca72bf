/*
 * Reads the document type declaration for XMLReader and records entities, attribute types and
 * defaults, and processing instructions. parseDoctypeDeclaration() first cuts out the internal
 * subset, and parseXMLDoctype() goes through it with a cursor of its own, so a malformed
 * declaration cannot run on into the document. Order matters: a value is decoded with the entities
 * declared before it, and the first entry recorded for a name holds.
 */
#include "docs/XMLReader.h"

#include <utility>

namespace kelvanor {
namespace {

constexpr std::string_view kWordEnds = " \t\r\n>";

/// The text before the first "]" that only white space separates from a ">".
std::optional<std::string_view> takeInternalSubset(TextCursor& cursor)
{
    const char* start = cursor.rest().data();
    // A "]" inside a value such as "x]y" has no ">" behind it, so the search goes on.
    while (const auto piece = cursor.takeThrough("]")) {
        cursor.takeWhile(kXMLWhitespace);
        if (cursor.skip(">"))
            return std::string_view(start, piece->data() + piece->size());
    }
    return std::nullopt;
}

/// A word, and the white space after it.
std::string_view takeWord(TextCursor& cursor)
{
    const std::string_view word = cursor.takeUntil(kWordEnds);
    cursor.takeWhile(kXMLWhitespace);
    return word;
}

std::optional<std::string_view> takeQuoted(TextCursor& cursor)
{
    // The opening quote is also the terminator, so the other kind may stand inside. Without an
    // opening quote nothing is taken; without a closing one the cursor moves to the end.
    return cursor.isAtOneOf(kXMLQuotes) ? cursor.takeThrough(cursor.take(1)) : std::nullopt;
}

XMLAttributeType takeAttributeType(TextCursor& cursor)
{
    if (cursor.skip("NOTATION"))
        cursor.takeWhile(kXMLWhitespace);
    if (!cursor.skip("("))
        return takeWord(cursor) == "CDATA" ? XMLAttributeType::kCData : XMLAttributeType::kOther;
    // The permitted names in the parentheses are passed over and not recorded.
    cursor.takeThrough(")");
    cursor.takeWhile(kXMLWhitespace);
    return XMLAttributeType::kOther;
}

} // namespace

void XMLReader::parseDoctypeDeclaration()
{
    cursor.takeUntil("[>");
    if (cursor.skip(">"))
        return;
    cursor.skip("[");
    if (const auto subset = takeInternalSubset(cursor))
        parseXMLDoctype(TextCursor(*subset));
    else
        setXMLError("unclosed <!DOCTYPE");
}

void XMLReader::parseXMLDoctype(TextCursor subset)
{
    for (subset.takeUntil("<%"); !subset.atEnd() && !decoder.isExhausted(); subset.takeUntil("<%")) {
        constructStart = subset.rest().data();
        if (subset.skip("<!ENTITY")) {
            if (!parseEntityDeclaration(subset))
                return;
        } else if (subset.skip("<!ATTLIST")) {
            parseAttributeListDeclaration(subset);
        } else if (subset.skip("<!--")) {
            subset.takeThrough("-->");
        } else if (subset.skip("<?")) {
            if (const auto instruction = subset.takeThrough("?>"))
                parseXMLProcessingInstruction(*instruction);
        } else if (!subset.skip("%")) {
            // Declarations of other kinds are passed over. Comments are tested for earlier,
            // because a ">" inside one would end it too soon here.
            subset.takeThrough(">");
        } else if (!document.standalone) {
            // The reference is not followed, and might have overridden any declaration after it.
            return;
        }
    }
}

bool XMLReader::parseEntityDeclaration(TextCursor& subset)
{
    subset.takeWhile(kXMLWhitespace);
    const bool isParameter = subset.skip("%");
    subset.takeWhile(kXMLWhitespace);
    std::string name = std::string(takeWord(subset)) + ';';
    const auto quoted = takeQuoted(subset);
    // An external entity has a keyword here instead of a quoted value. It is passed over without
    // an error.
    if (!quoted) {
        subset.takeThrough(">");
        return true;
    }

    XMLEntities& entities = isParameter ? parameterEntities : document.entities;
    std::string value = decode(*quoted, XMLTextMode::kEntityValue);
    // The check has to follow the decoding, which turns "&#38;a;" into the reference "&a;", and
    // precede the storing, so that no circle gets into the map.
    if (!decoder.checkXMLEntity(name, value, entities, isParameter ? '%' : '&')) {
        setXMLError("circular entity declaration &", name);
        return false;
    }
    // An earlier entry stays, the default "lt;" and its like included. The closing ">" is left for
    // the caller's takeUntil() to pass.
    entities.try_emplace(std::move(name), std::move(value));
    return true;
}

void XMLReader::parseAttributeListDeclaration(TextCursor& subset)
{
    subset.takeWhile(kXMLWhitespace);
    const std::string_view element = takeWord(subset);
    if (subset.atEnd())
        return setXMLError("unclosed <!ATTLIST");

    // This ends without a ">" too: at the end of the subset no default is found, which counts as
    // malformed.
    for (; !subset.skip(">"); subset.takeWhile(kXMLWhitespace))
        if (!parseAttributeDeclaration(subset, element))
            return setXMLError("malformed <!ATTLIST");
}

bool XMLReader::parseAttributeDeclaration(TextCursor& subset, std::string_view element)
{
    const std::string_view name = takeWord(subset);
    XMLAttributeDefault declared;
    declared.type = takeAttributeType(subset);
    // Has to come before the test for a bare "#", which would take FIXED for a keyword without a
    // value.
    if (subset.skip("#FIXED"))
        subset.takeWhile(kXMLWhitespace);

    if (subset.skip("#"))
        takeWord(subset);
    else if (const auto quoted = takeQuoted(subset))
        declared.value = decode(*quoted, attributeMode(declared.type));
    else
        return false;

    // CDATA without a default says no more than no declaration does.
    if (declared.value || declared.type != XMLAttributeType::kCData)
        document.attributeDefaults[std::string(element)].emplace(name, std::move(declared));
    return true;
}

} // namespace kelvanor
