/*
 * Pins down what the JSON reader accepts, what the look-ups find and which exact text the writer
 * gives. The reader's tests compare reprinted text, single nodes or a null tree. The writer's
 * tests build trees by hand or parse them first, and the limits are tested on both sides so that
 * what can be read can also be printed.
 */
#include "docs/JSON.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace kelvanor::test {
namespace {

using namespace std::string_view_literals;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The compact reprint shows the whole tree in one string, and "refused" stands for a null result,
// which no printed tree can equal.
std::string reprinted(std::string_view text)
{
    const JSONPtr tree = parseJSON(text);
    return tree ? printJSONUnformatted(*tree) : "refused";
}

TEST(JSONReader, IsLenientAroundValues)
{
    // Control characters count as blanks, and text after the first value is ignored. An open
    // string ends at a NUL or at the end of the text, and the cut "12345" shows that the view's
    // length is obeyed, not a terminator.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\x01\t\n { \"a\" \x1F: [ 1 , true,false , null ] , \"a\":{ } } ",
         R"({"a":[1,true,false,null],"a":{}})"},
        {"{}anything", "{}"},
        {"nullx", "null"},
        {"\"open", "\"open\""},
        {"\"a\0b\""sv, "\"a\""},
        {"12345"sv.substr(0, 2), "12"}};
    for (const auto& [text, compact] : cases)
        EXPECT_EQ(reprinted(text), compact) << text;
}

TEST(JSONReader, RefusesBrokenSyntax)
{
    // 0x7F is no blank, and literals must be complete and in lower case. "[00]" fails because the
    // number ends after the first zero, which leaves a digit where a comma or bracket is due.
    for (const char* text : {"",      " ",       "\x7F[]",     "tru",       "True",        ".5",
                             "+1",    "[",       "[1",         "[1,]",      "[,1]",        "[1 2]",
                             "[1}",   "[00]",    "[1.]",       "{",         R"({"a":1,})", R"({"a":1 "b":2})",
                             "{a:1}", "{'a':1}", R"({"a" 1})", R"({"a":})", R"({"a":1])"})
        EXPECT_FALSE(parseJSON(text)) << text;
}

TEST(JSONReader, ReadsNumbers)
{
    // A point without digits stays in the rest, whereas an exponent without digits is consumed.
    // The exponents around 4294967297 would wrap to 1 in 32 bits and give -10 and 0.1 instead of
    // infinity and zero.
    const struct {
        std::string_view text;
        double value;
        int whole;
        std::string_view rest = "";
    } cases[] = {{"0123", 123, 123},
                 {"00", 0, 0, "0"},
                 {"1.", 1, 1, "."},
                 {"1e", 1, 1},
                 {"1E+,", 1, 1, ","},
                 {"-", -0.0, 0},
                 {"-.5", -0.5, 0},
                 {"1.5e2", 150, 150},
                 {"2.5E-1", 0.25, 0},
                 {"-2.9", -2.9, -2},
                 {"0.707000", 0.707, 0},
                 {"3e9", 3e9, INT_MAX},
                 {"-1e4294967297", -kInfinity, INT_MIN},
                 {"1e-4294967297", 0, 0},
                 {"0e999", 0, 0}};
    for (const auto& [text, value, whole, rest] : cases) {
        SCOPED_TRACE(text);
        JSONNode node;
        EXPECT_EQ(parseJSONValue(node, text), rest);
        EXPECT_EQ(node.type, kJSONNumber);
        EXPECT_EQ(node.valueDouble, value);
        // -0.0 equals 0 in the comparison above, so the sign is checked separately.
        EXPECT_EQ(std::signbit(node.valueDouble), std::signbit(value));
        // The integer drops the fraction towards zero and stops at the limits of int: 3e9 becomes
        // INT_MAX.
        EXPECT_EQ(node.valueInt, whole);
    }
    EXPECT_EQ(parseJSON("true")->valueInt, 1);
}

TEST(JSONReader, DecodesEscapes)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"("\b\f\n\r\t\"\\\/\q")", "\b\f\n\r\t\"\\/q"},
        {"\"\n\xFF\"", "\n\xFF"},
        {R"("\u0041\u00e9\u07FF\u0800")", "A\xC3\xA9\xDF\xBF\xE0\xA0\x80"},
        {R"("\ud834\udd1e\ud840\udc00")", "\xF0\x9D\x84\x9E\xF0\xA0\x80\x80"},
        {R"("a\u0000\udc00b")", "ab"},
        {R"("\ud834x\ud834\n")", "x\n"},
        {R"("\ud834\u0041b")", "b"},
        {R"("\u41zzb\uzzzzc\u-001d")", "Abcd"},
        {R"("a\)", "a"},
        {R"("a\ud834\ud)", "a"}};
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(parseJSON(text)->valueString, bytes) << text;
}

TEST(JSONTree, FindsItems)
{
    const JSONPtr tree = parseJSON("{\"A\":1,\"a\":2,\"list\":[10,20],\"[\":3}");
    // Case is ignored and the first match wins, so "A" hides the later "a".
    EXPECT_EQ(getJSONObjectItem(tree.get(), "a")->valueInt, 1);
    // The two brackets differ only in the bit that separates upper from lower case, so folding
    // must be limited to letters.
    EXPECT_FALSE(getJSONObjectItem(tree.get(), "{"));
    // A part of a key is no match, and the null that results may be passed on as the object to
    // search.
    EXPECT_FALSE(getJSONObjectItem(getJSONObjectItem(tree.get(), "lis"), "a"));

    const JSONNode* list = getJSONObjectItem(tree.get(), "LIST");
    ASSERT_EQ(getJSONArraySize(list), 2);
    // An index below zero gives the first item, one past the end gives none.
    EXPECT_EQ(getJSONArrayItem(list, -1)->valueInt, 10);
    EXPECT_EQ(getJSONArrayItem(list, 1)->valueInt, 20);
    EXPECT_FALSE(getJSONArrayItem(list, 2));
    EXPECT_FALSE(getJSONObjectItem(list, ""));

    // Bytes compare as unsigned after folding: 0xE9 is 233, so the result is 135 and not negative.
    EXPECT_EQ(jsonCompareNoCase("a\xE9", "AB"), 0xE9 - 'b');
    // The shorter text supplies its closing NUL, 0, against 'b'.
    EXPECT_EQ(jsonCompareNoCase("a", "AB"), -'b');
}

TEST(JSONWriter, LaysOutTrees)
{
    const JSONPtr root = createJSONObject();
    addJSONItemToObject(*root, "a", createJSONNumber(1));
    // The call returns the item that was added, which stays with the root, so it can still be
    // filled through this reference.
    JSONNode& array = *addJSONItemToObject(*root, "b", createJSONArray());
    addJSONItemToArray(array, createJSONBool(true));
    addJSONItemToArray(array, createJSONString("x"));
    // A null item is ignored and leaves no key behind.
    addJSONItemToObject(*root, "ignored", nullptr);
    const JSONNode& empty = *addJSONItemToObject(*root, "c", createJSONObject());

    EXPECT_EQ(printJSONUnformatted(*root), R"({"a":1,"b":[true,"x"],"c":{}})");
    EXPECT_EQ(printJSONFormatted(*root), "{\n\t\"a\":\t1,\n\t\"b\":\t[true, \"x\"],\n\t\"c\":\t{\n\t}\n}");
    EXPECT_EQ(printJSONFormatted(empty), "{\n}");
    // An array adds a level although it breaks no lines: from depth 1 the object is at 2, so its
    // key gets three tabs and its closing brace two.
    EXPECT_EQ(printJSONValue(*parseJSON(R"([{"":[]}])"), 1, true), "[{\n\t\t\t\"\":\t[]\n\t\t}]");
    EXPECT_EQ(printJSONString("\t\x01\x1F\xE9/\"\\\b\f\n\r"),
              "\"\\t\\u0001\\u001f\xE9/\\\"\\\\\\b\\f\\n\\r\"");
}

TEST(JSONWriter, ChoosesTheFormOfEachNumber)
{
    // Whole numbers are printed without a point, even beyond the range of int. Others get six
    // decimals from 1e-6 to below 1e9 and an exponent outside that. A value as close to zero as
    // 1e-17 counts as 0, and what JSON cannot express becomes null.
    const std::pair<double, std::string_view> cases[] = {{-0.0, "0"},
                                                         {1e-17, "0"},
                                                         {-3, "-3"},
                                                         {0.5, "0.500000"},
                                                         {0.707F, "0.707000"},
                                                         {0.1234567, "0.123457"},
                                                         {1e-6, "0.000001"},
                                                         {-1e-7, "-1.000000e-007"},
                                                         {1e9 - 0.5, "999999999.500000"},
                                                         {1e9 + 0.5, "1.000000e+009"},
                                                         {2147483648.0, "2147483648"},
                                                         {-3e9, "-3000000000"},
                                                         {kInfinity, "null"},
                                                         {std::nan(""), "null"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(printJSONUnformatted(*createJSONNumber(value)), text);

    const double lowest = std::numeric_limits<double>::lowest();
    // The comparison is exact, and the six decimals of the exponent form would lose digits, so a
    // whole number has to be written out in full.
    EXPECT_EQ(parseJSON(printJSONUnformatted(*createJSONNumber(lowest)))->valueDouble, lowest);
}

TEST(JSONLimits, ReaderAndWriterStopAtTheSameDepth)
{
    const std::string deepest = std::string(kMaxJSONDepth, '[') + std::string(kMaxJSONDepth, ']');
    EXPECT_EQ(reprinted(deepest), deepest);
    // The object adds one level to the deepest text allowed.
    EXPECT_FALSE(parseJSON("{\"a\":" + deepest + "}"));
    // Has to end in a refusal long before a million nested calls could exhaust the stack.
    EXPECT_FALSE(parseJSON(std::string(1'000'000, '[')));

    const JSONPtr deeper = createJSONArray();
    // Building by hand has no depth limit, so this gives a tree that the reader would refuse. The
    // writer answers with an empty string.
    addJSONItemToArray(*deeper, parseJSON(deepest));
    EXPECT_EQ(printJSONFormatted(*deeper), "");
}

TEST(JSONLimits, ReaderAndWriterStopAtTheSameSize)
{
    std::string text = "[0";
    // Starts at 2 because the array itself and the first zero already count as values. The
    // finished text holds exactly kMaxJSONValues.
    for (int values = 2; values < kMaxJSONValues; ++values)
        text += ",0";
    const JSONPtr largest = parseJSON(text + "]");
    ASSERT_TRUE(largest);
    // Compared inside EXPECT_TRUE so that a failure does not print the whole text twice.
    EXPECT_TRUE(printJSONUnformatted(*largest) == text + "]");

    EXPECT_FALSE(parseJSON(text + ",0]"));
    addJSONItemToArray(*largest, createJSONNumber(0));
    EXPECT_TRUE(printJSONUnformatted(*largest).empty());
}

} // namespace
} // namespace kelvanor::test
