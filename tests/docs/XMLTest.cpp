/*
 * Feeds small documents to parseXML and compares the tree, the decoded text and the error message
 * that come back. A failed parse still hands back a document, whose errorText names the fault and
 * its line, so cases meant to succeed go through parsed(), which expects that text to be empty,
 * while failing ones mostly call parseXML directly. listed() and chain() flatten attributes and
 * links into strings, so that one comparison covers both content and order. The later groups turn
 * to document types, to messages and to the bounds on depth and entity expansion.
 */
#include "docs/XML.h"

#include <gtest/gtest.h>

namespace kelvanor::test {
namespace {

using namespace std::string_view_literals;

XMLDocumentPtr parsed(std::string_view text)
{
    XMLDocumentPtr document = parseXML(text);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; the
    // caller goes on with whatever was read. The cut keeps a failure on a huge input readable.
    EXPECT_EQ(document->errorText, "") << text.substr(0, 200);
    return document;
}

std::string repeated(std::string_view piece, std::size_t count)
{
    std::string text;
    // The test comes before the decrement, so a count of 0 gives an empty string although the
    // unsigned count then wraps.
    while (count-- > 0)
        text += piece;
    return text;
}

std::string listed(const XMLAttributeList& attributes)
{
    std::string text;
    for (const auto& [name, value] : attributes)
        text += "(" + name + "|" + value + ")";
    return text;
}

/// The names and offsets along one kind of link.
std::string chain(const XMLElement* element, XMLElement* XMLElement::*link)
{
    std::string text;
    // The pointer to member picks the link, so one loop serves next, sibling, ordered and parent;
    // a null start gives an empty string. The offset counts the parent's text ahead of the
    // element: in <b>in<a/></b> the inner element prints as a2.
    for (; element; element = element->*link)
        text += element->name + std::to_string(element->offset);
    return text;
}

TEST(XMLReader, ListsAttributes)
{
    // An unquoted value is listed as a further name with an empty value, so x=0 gives (x|)(0|).
    // Quotes protect the characters that would end a tag. In values a tab or a line break, \r\n
    // counting as one, becomes one space, but a break written as &#10; stays a break.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<nPage x=0 Width=760 ></nPage>", "(x|)(0|)(Width|)(760|)"},
        {"<a tag=kGain></a>", "(tag|)(kGain|)"},
        {"<a\r\n\tx=-1 txt=\"A\\nB\" y=2/>", "(x|)(-1|)(txt|A\\nB)(y|)(2|)"},
        {"<a b = = 'x' c 'y'd=\"'/>\" e/>", "(b|x)(c|y)(d|'/>)(e|)"},
        {"<a b='a &amp; b&#xE9;' c='1\r\n2\t\r3&#10;'/>", "(b|a & b\xC3\xA9)(c|1 2  3\n)"}};
    for (const auto& [text, attributes] : cases)
        EXPECT_EQ(listed(parsed(text)->attributes), attributes);
}

TEST(XMLReader, LinksElementsAndJoinsText)
{
    const auto root = parsed("junk<r>1<a/>2<b>in<a/></b ><!-- <c/> -->3<a/>4<c/>5<b/>6<a/></r>junk");
    EXPECT_EQ(root->text, "123456");
    EXPECT_FALSE(root->parent);
    // Stops the test on a mismatch, because the lines below follow root->child->ordered without a
    // check. ordered runs through the children as written, next through those of the same name,
    // and sibling through the first of each name; the element inside <b> is in none of them.
    ASSERT_EQ(chain(root->child, &XMLElement::ordered), "a1b2a3c4b5a6");
    EXPECT_EQ(chain(root->child, &XMLElement::next), "a1a3a6");
    EXPECT_EQ(chain(root->child, &XMLElement::sibling), "a1b2c4");

    const XMLElement* b = root->child->ordered;
    EXPECT_EQ(chain(b, &XMLElement::next), "b2b5");
    EXPECT_EQ(chain(b->child, &XMLElement::parent), "a2b2r0");
}

TEST(XMLReader, DecodesCharacterData)
{
    // Decoding is done once, so &amp;lt; ends as &lt;. What is no valid reference stays as
    // written, including 4294967361, which is 2^32 + 65 and would turn into A if the number
    // wrapped at 32 bits. In CDATA only line breaks are changed, and of ]]]> the first bracket is
    // content.
    const std::pair<std::string, std::string_view> cases[] = {
        {"&lt;&gt;&quot;&apos;&amp;lt;", "<>\"'&lt;"},
        {"a\r\nb\rc\r\r\n\t", "a\nb\nc\n\n\t"},
        {"&#65;&#x20aC;&#x1D11E;&#x7FFFFFFF;", "A\xE2\x82\xAC\xF0\x9D\x84\x9E\xFD\xBF\xBF\xBF\xBF\xBF"},
        {"&#0;&#65 &#x;&#-1;&#x80000000;&#4294967361;", "&#0;&#65 &#x;&#-1;&#x80000000;&#4294967361;"},
        {"&none; &lt &&gt;%lt;", "&none; &lt &>%lt;"},
        {"a<![CDATA[<b>&lt;&#65;\r\n]]]>c", "a<b>&lt;&#65;\n]c"}};
    for (const auto& [content, text] : cases)
        EXPECT_EQ(parsed("<a>" + content + "</a>")->text, text);
}

TEST(XMLReader, ReadsUTF16InBothByteOrders)
{
    std::string little;
    std::string big;
    for (const char16_t unit : u"\uFEFF<a b='\u00E9'>\u20AC\U0001D11E</a>"sv) {
        // Each unit is split into two bytes by hand, so the test does not depend on the byte order
        // of the machine. The leading U+FEFF tells the reader which order it has.
        little += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
        big += {static_cast<char>(unit >> 8), static_cast<char>(unit)};
    }
    // The last two inputs end in half a unit and in a high surrogate without its partner; neither
    // may disturb the tree or raise an error.
    for (const std::string& bytes : {little, big, big + "\xD8", big + "\xD8\x34"}) {
        const auto root = parsed(bytes);
        EXPECT_EQ(listed(root->attributes), "(b|\xC3\xA9)");
        EXPECT_EQ(root->text, "\xE2\x82\xAC\xF0\x9D\x84\x9E");
    }
}

TEST(XMLReader, KeepsProcessingInstructions)
{
    const auto root = parsed("<?xml version='1.0' standalone = 'yes'?><?p one? ?><!DOCTYPE a [<?p two?>]>"
                             "<a><?p?></a><?q x?>");
    EXPECT_TRUE(root->standalone);
    // The character is '<' for an instruction met before the root element opens, inside the
    // document type too, and '>' from there on. The XML declaration itself is not listed.
    const XMLNameMap<std::vector<XMLProcessingInstruction>> expected = {
        {"p", {{"one? ", '<'}, {"two", '<'}, {"", '>'}}}, {"q", {{"x", '>'}}}};
    EXPECT_TRUE(root->processingInstructions == expected);
    EXPECT_FALSE(parsed("<?xml standalone='no'?><!DOCTYPE a SYSTEM 'a.dtd'><a/>")->standalone);
}

TEST(XMLDoctype, ExpandsDeclaredEntities)
{
    const auto root = parsed(R"(<!DOCTYPE a [
        <!ELEMENT a ANY> <!-- > <!ENTITY in "commented"> -->
        <!ENTITY % p "&#80;arameter"> <!ENTITY file SYSTEM "file.xml">
        <!ENTITY out '[&in;&in;&lt;]'> <!ENTITY in "%p;	>"> <!ENTITY in "second"> <!ENTITY nothing "">
        ] ><a b="&in;">&out;&nothing;&p;&file;</a>)");
    // The first declaration of a name wins, and one inside a comment does not count. &out; may use
    // &in; before that is declared. A parameter entity and an external one are no general text, so
    // &p; and &file; stay as written.
    EXPECT_EQ(root->text, "[Parameter\t>Parameter\t><]&p;&file;");
    EXPECT_EQ(listed(root->attributes), "(b|Parameter >)");
}

TEST(XMLDoctype, StopsAtAParameterReferenceUnlessStandalone)
{
    const std::string text = "<!DOCTYPE a [%more; <!ENTITY e 'x'>]><a>&e;</a>";
    // The undeclared %more; might have declared e differently, so declarations after it are
    // ignored unless the document calls itself standalone.
    EXPECT_EQ(parsed(text)->text, "&e;");
    EXPECT_EQ(parsed("<?xml standalone=\"yes\"?>" + text)->text, "x");
}

TEST(XMLDoctype, RecordsAttributeTypesAndDefaults)
{
    const auto root = parsed(R"(<!DOCTYPE a [ <!ATTLIST none>
        <!ATTLIST a plain CDATA #IMPLIED  id ID #REQUIRED  fixed CDATA #FIXED " x  &lt;">
        <!ATTLIST a pick ( p | q ) ' p ' kind NOTATION (n) #IMPLIED >
        ]><a id="  1  2 " plain=" 1  2 "><b id=" 1 "/></a>)");
    // Spaces are trimmed and collapsed in id, which has a type other than CDATA, but not in plain.
    // The default of fixed is recorded without being added to the element.
    EXPECT_EQ(listed(root->attributes), "(id|1 2)(plain| 1  2 )");
    EXPECT_EQ(listed(root->child->attributes), "(id| 1 )");

    std::string defaults;
    for (const auto& [element, attributes] : root->attributeDefaults)
        for (const auto& [name, declared] : attributes)
            defaults +=
                element + "." + name + static_cast<char>(declared.type) + declared.value.value_or("-") + "|";
    // CDATA shows as a space and the other types as '*'. A CDATA attribute without a default, such
    // as plain, leaves no entry.
    EXPECT_EQ(defaults, "a.fixed  x  <|a.id*-|a.kind*-|a.pick*p|");
}

TEST(XMLErrors, NameTheFaultAndItsLine)
{
    const struct {
        std::string_view text;
        std::string message;
        int line = 1;
    } cases[] = {
        {"", "root tag missing"},
        {"\xFF", "root tag missing"},
        {"<!-- only -->", "root tag missing"},
        {"<a/>\n<b/>", "markup outside of root element", 2},
        {"<a\nb\n='\r\n'>\n<b c=\"1/></a>", "missing \"", 5},
        {"<a b='1'", "missing '"}, // the last byte is no part of the text
        {"<a / >", "missing >"},
        {"<a b\0/>"sv, "missing >"},
        {"<a></a  ", "missing >"},
        {"<a>\n\n</A>", "unexpected closing tag </A>", 3},
        {"<a/></a>", "unexpected closing tag </a>"},
        {"<a><!-- -- --></a>", "unclosed <!--"},
        {"<a><![CDATA[]]</a>", "unclosed <![CDATA["},
        {"<!DOCTYPE a ", "unclosed <!DOCTYPE"},
        {"<!DOCTYPE a [<!ELEMENT a ANY>]<a/>", "unclosed <!DOCTYPE"},
        {"<?p ? ><a/>", "unclosed <?"},
        {"<a><1/></a>", "unexpected <"},
        {"<a><b><c/>", "unclosed tag <b>"},
        {"<!DOCTYPE a [<!ENTITY e '&e;'><!ATTLIST a b>]><a/>", "circular entity declaration &e;"},
        {"<!DOCTYPE a [<!ENTITY % e '%e;'>]><a/>", "circular entity declaration &e;"},
        {"<!DOCTYPE a [<!ATTLIST a]><a/>", "unclosed <!ATTLIST"},
        {"<!DOCTYPE a [<!ATTLIST a b CDATA>]><a/>", "malformed <!ATTLIST"},
        {"<!DOCTYPE a [<!ATTLIST a b (c 'd'>]><a/>", "malformed <!ATTLIST"},
        {"<!DOCTYPE a [<!ATTLIST a b>\n<!ENTITY e '&f;'><!ENTITY f '&g;'>\n<!ENTITY g '&lt;&e;'>]><a/>",
         "circular entity declaration &g;", 3}};
    for (const auto& [text, message, line] : cases)
        EXPECT_EQ(parseXML(text)->errorText, "[error near line " + std::to_string(line) + "]: " + message)
            << text;

    // The message is cut at 127 characters, and the %s in the name must come out as plain text,
    // not act as a printf conversion.
    EXPECT_EQ(parseXML("<a" + repeated("%s", 200) + ">")->errorText,
              ("[error near line 1]: unclosed tag <a" + repeated("%s", 200)).substr(0, 127));
}

TEST(XMLErrors, LeaveWhatWasReadBefore)
{
    const auto root = parseXML("<r k='v'>x<a/>y<b c='open/><d/></r>");
    EXPECT_EQ(listed(root->attributes) + root->text, "(k|v)xy");
    // The tag of b fails within its attributes, so b is not linked, while the element and the text
    // before it stay.
    EXPECT_EQ(chain(root->child, &XMLElement::ordered), "a1");
    EXPECT_EQ(parseXML("<!DOCTYPE a [<!ATTLIST a b>]><a/>")->name, "");
}

TEST(XMLLimits, BoundTheDepth)
{
    const std::string deepest = repeated("<a>", kMaxXMLDepth) + repeated("</a>", kMaxXMLDepth);
    parsed(deepest);
    EXPECT_EQ(parseXML("<r>" + deepest + "</r>")->errorText,
              "[error near line 1]: elements nested too deeply");
}

TEST(XMLLimits, BoundTheExpansionOfEntities)
{
    // Twenty levels of ten references each, of which the innermost yields nothing.
    const auto tower = [](const std::string& kind, char sigil) {
        // Level b makes 10 references and level u some 10^20. With general entities the outcome is
        // empty text, so a bound on the output alone would not stop it; the references must count
        // too.
        std::string subset = "<!ENTITY " + kind + " a ''>";
        for (char name = 'b'; name <= 'u'; ++name)
            subset += "<!ENTITY " + kind + " " + name + " '" + (kind.empty() ? "" : "x") +
                      repeated(std::string{sigil, static_cast<char>(name - 1), ';'}, 10) + "'>";
        return "<!DOCTYPE r [" + subset + "]>";
    };
    // No value here refers to itself, but the end of one and the rest of the other spell "&loop;".
    const std::string loop = "<!DOCTYPE r [<!ENTITY half '&#38;lo'><!ENTITY loop '&half;op;'>]><r>&loop;</r>";

    for (const std::string& text :
         {tower("", '&') + "<r>&u;</r>", tower("", '&') + "<r a='&u;'/>", tower("%", '%') + "<r/>", loop})
        EXPECT_EQ(parseXML(text)->errorText, "[error near line 1]: entity expansion too large") << text;

    // Written out, these references take about kMaxXMLExpansion bytes, and that many must still
    // pass.
    const std::size_t many = kMaxXMLExpansion / 4;
    EXPECT_EQ(parsed("<r>" + repeated("&lt;", many) + "</r>")->text.size(), many);
}

TEST(XMLLimits, AllowALongRunOfSiblings)
{
    constexpr std::size_t kSiblings = 300'000;
    XMLDocumentPtr root = parsed("<r>" + repeated("<a/>", kSiblings) + "</r>");
    // No text precedes the elements, so each one prints as the two characters a0.
    EXPECT_EQ(chain(root->child, &XMLElement::next).size(), 2 * kSiblings);
    freeXML(root);
}

} // namespace
} // namespace kelvanor::test
