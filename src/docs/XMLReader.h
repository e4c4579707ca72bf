#pragma once

#include "docs/TextCursor.h"
#include "docs/XMLDecoder.h"
#include "docs/XMLTreeBuilder.h"

namespace kelvanor {

/// One run of parseXML(). Each step starts behind the characters that announce its construct.
class XMLReader {
public:
    /// `text` is UTF-8 without a NUL.
    XMLReader(XMLDocument& target, std::string_view text);

    void read();

private:
    // XMLReader.cpp
    void parseMarkup();
    void parseStartTag();
    XMLAttributeList parseAttributes(std::string_view element);
    void parseEndTag();
    void parseComment();
    void parseSection();
    void parseXMLProcessingInstruction(std::string_view instruction);
    void appendXMLText(std::string_view text, XMLTextMode mode);
    std::string decode(std::string_view text, XMLTextMode mode);
    XMLAttributeType declaredType(std::string_view element, std::string_view attribute) const;

    // XMLDoctype.cpp
    void parseDoctypeDeclaration();
    void parseXMLDoctype(TextCursor subset);
    /// False when the rest of the subset must not be read.
    bool parseEntityDeclaration(TextCursor& subset);
    void parseAttributeListDeclaration(TextCursor& subset);
    bool parseAttributeDeclaration(TextCursor& subset, std::string_view element);

    /// Blames the construct being read, and replaces any earlier error.
    void setXMLError(std::string_view message, std::string_view subject = {}, std::string_view ending = {});
    bool failed() const { return !error.empty() || decoder.isExhausted(); }
    std::string describeError() const;

    XMLDocument& document;
    std::string_view source;
    TextCursor cursor;
    XMLTreeBuilder tree;
    XMLDecoder decoder;
    XMLEntities parameterEntities;

    const char* constructStart;
    const char* errorPosition = nullptr;
    std::string error;
};

} // namespace kelvanor
