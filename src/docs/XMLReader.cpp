/*
 * Goes through the text once, taking character data up to a "<" and then the markup behind it, and
 * builds the elements through `tree`. The cursor stands just past the "<" when parseMarkup()
 * chooses a method by what follows. An error does not unwind: setXMLError() notes message and
 * place, callers ask failed(), and read() writes the error text at the end. All decoding shares
 * one decoder and so one allowance.
 */
#include "docs/XMLReader.h"

#include "docs/NumberText.h"

#include <algorithm>
#include <utility>

namespace kelvanor {
namespace {

constexpr std::size_t kMaxErrorLength = 127;

constexpr bool startsName(unsigned char c)
{
    // The unsigned parameter makes the bytes of a multi-byte UTF-8 character compare as 0x80 and
    // up, so all of them pass.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool declaresStandalone(TextCursor declaration)
{
    // Without this word the cursor moves to the end, and the answer is no.
    declaration.takeThrough("standalone");
    declaration.takeWhile(" \t\r\n='\"");
    return declaration.skip("yes");
}

} // namespace

XMLReader::XMLReader(XMLDocument& target, std::string_view text)
    : document(target),
      source(text),
      cursor(text),
      tree(target),
      decoder(text.size()),
      constructStart(text.data())
{}

void XMLReader::read()
{
    while (!failed()) {
        // Text with no "<" after it is dropped; an element still open is reported below.
        const auto characterData = cursor.takeThrough("<");
        if (!characterData)
            break;
        appendXMLText(*characterData, XMLTextMode::kCharacterData);
        if (failed())
            break;
        constructStart = cursor.rest().data();
        parseMarkup();
    }

    // Asked first, so that this message replaces any other. After reading without an error, a
    // current element means that its end tag never came.
    if (decoder.isExhausted())
        setXMLError("entity expansion too large");
    else if (!failed() && !tree.hasRoot())
        setXMLError("root tag missing");
    else if (!failed() && tree.current())
        setXMLError("unclosed tag <", tree.current()->name, ">");

    if (failed())
        document.errorText = describeError();
}

void XMLReader::parseMarkup()
{
    if (startsName(cursor.peek()))
        parseStartTag();
    else if (cursor.skip("/"))
        parseEndTag();
    else if (cursor.skip("!--"))
        parseComment();
    else if (cursor.skip("![CDATA["))
        parseSection();
    else if (cursor.skip("!DOCTYPE"))
        parseDoctypeDeclaration();
    else if (!cursor.skip("?"))
        setXMLError("unexpected <");
    else if (const auto instruction = cursor.takeThrough("?>"))
        parseXMLProcessingInstruction(*instruction);
    else
        setXMLError("unclosed <?");
}

void XMLReader::parseStartTag()
{
    // A root without a current element has been closed, and a second root is refused.
    if (tree.hasRoot() && !tree.current())
        return setXMLError("markup outside of root element");
    if (tree.depth() == kMaxXMLDepth)
        return setXMLError("elements nested too deeply");

    const std::string_view name = cursor.takeUntil(" \t\r\n/>");
    XMLAttributeList attributes = parseAttributes(name);
    if (failed())
        return;
    const bool closesItself = cursor.skip("/");
    if (!cursor.skip(">"))
        return setXMLError("missing >");

    // The tag enters the tree only after its ">" was found, so a malformed one adds no element.
    tree.openXMLTag(name, std::move(attributes));
    if (closesItself)
        tree.closeXMLTag(name);
}

XMLAttributeList XMLReader::parseAttributes(std::string_view element)
{
    XMLAttributeList attributes;
    cursor.takeWhile(kXMLWhitespace);
    // Each pass moves on, over a name or at least an "=", so the loop ends. For x=15 the first
    // pass takes "x" and "=", finds no quote, and leaves "15" to the next.
    while (!cursor.atEnd() && !cursor.isAtOneOf("/>")) {
        XMLAttribute& attribute = attributes.emplace_back();
        attribute.name = cursor.takeUntil(" \t\r\n=/>");
        cursor.takeWhile(" \t\r\n=");
        // A value without quotes is left to become the next name.
        if (cursor.isAtOneOf(kXMLQuotes)) {
            const std::string_view quote = cursor.take(1);
            // The declared type decides whether blanks are collapsed, so only a DOCTYPE read
            // earlier has an effect. A missing quote leaves the cursor at the end, which stops the
            // loop.
            if (const auto value = cursor.takeThrough(quote))
                attribute.value = decode(*value, attributeMode(declaredType(element, attribute.name)));
            else
                setXMLError("missing ", quote);
        }
        cursor.takeWhile(kXMLWhitespace);
    }
    return attributes;
}

void XMLReader::parseEndTag()
{
    const std::string_view name = cursor.takeUntil(" \t\r\n>");
    cursor.takeWhile(kXMLWhitespace);
    // Any character will do in place of the ">".
    if (cursor.take(1).empty())
        setXMLError("missing >");
    else if (!tree.closeXMLTag(name))
        setXMLError("unexpected closing tag </", name, ">");
}

void XMLReader::parseComment()
{
    // The first "--" has to be the closing one; any other inside a comment is an error.
    if (!cursor.takeThrough("--") || !cursor.skip(">"))
        setXMLError("unclosed <!--");
}

void XMLReader::parseSection()
{
    if (const auto content = cursor.takeThrough("]]>"))
        appendXMLText(*content, XMLTextMode::kSection);
    else
        setXMLError("unclosed <![CDATA[");
}

void XMLReader::parseXMLProcessingInstruction(std::string_view instruction)
{
    TextCursor text(instruction);
    const std::string target(text.takeUntil(kXMLWhitespace));
    text.takeWhile(kXMLWhitespace);
    // Of the XML declaration only the standalone flag is used. Instructions inside a DOCTYPE
    // arrive here too.
    if (target != "xml")
        document.processingInstructions[target].push_back(
            {std::string(text.rest()), tree.hasRoot() ? '>' : '<'});
    else if (declaresStandalone(text))
        document.standalone = true;
}

void XMLReader::appendXMLText(std::string_view text, XMLTextMode mode)
{
    // Outside the root element text is dropped without decoding, so it costs no allowance. Pieces
    // around a child are joined: "x", a child and "y" give "xy".
    if (XMLElement* element = tree.current())
        element->text += decode(text, mode);
}

std::string XMLReader::decode(std::string_view text, XMLTextMode mode)
{
    // This choice has to agree with the sigil in decodeXMLText(): "%" for entity values, "&"
    // otherwise.
    const XMLEntities& entities = mode == XMLTextMode::kEntityValue ? parameterEntities : document.entities;
    return decoder.decodeXMLText(text, entities, mode);
}

XMLAttributeType XMLReader::declaredType(std::string_view element, std::string_view attribute) const
{
    const auto list = document.attributeDefaults.find(element);
    if (list == document.attributeDefaults.end())
        return XMLAttributeType::kCData;
    const auto declared = list->second.find(attribute);
    // An undeclared attribute counts as CDATA, so parseAttributeDeclaration() can leave out a
    // CDATA one without a default.
    return declared == list->second.end() ? XMLAttributeType::kCData : declared->second.type;
}

void XMLReader::setXMLError(std::string_view message, std::string_view subject, std::string_view ending)
{
    // A later error replaces an earlier one, together with its place.
    error.assign(message).append(subject).append(ending);
    errorPosition = constructStart;
}

std::string XMLReader::describeError() const
{
    const auto line = static_cast<int>(1 + std::count(source.data(), errorPosition, '\n'));
    return ("[error near line " + formatInt(line) + "]: " + error).substr(0, kMaxErrorLength);
}

} // namespace kelvanor
