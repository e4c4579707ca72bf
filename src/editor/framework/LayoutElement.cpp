/*
 * Gives typed access to one XML element. Positions and sizes are read once, at construction, and
 * other attributes on request. Every read goes through one search, which also copes with values
 * written without quotes.
 */
#include "editor/framework/LayoutElement.h"

#include "docs/JSON.h"
#include "docs/NumberText.h"
#include "editor/framework/BitmapCache.h"

namespace kelvanor {
namespace {

bool equalNoCase(std::string_view a, std::string_view b)
{
    return jsonCompareNoCase(a, b) == 0;
}

} // namespace

LayoutElement::LayoutElement(const XMLElement& element) : xml(element)
{
    const auto point = [this](std::string_view x, std::string_view y) {
        return CPoint{getAttributeInt(x), getAttributeInt(y)};
    };
    const CPoint corner = point("x", "y");
    // With x=10 and width=30 the sides lie at 10 and 40.
    rect = CRect::between(corner, corner + point("width", "height"));
    offset = point("xoff", "yoff");
    offset2 = point("offsetx", "offsety");
}

bool LayoutElement::isNamed(std::string_view name) const
{
    return equalNoCase(xml.name, name);
}

std::optional<std::string_view> LayoutElement::getAttribute(std::string_view name) const
{
    const XMLAttributeList& pairs = xml.attributes;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const XMLAttribute& pair = pairs[i];
        // The reader stores x=15 as ("x", "") and ("15", "").
        const bool unquoted = pair.value.empty() && i + 1 < pairs.size() && pairs[i + 1].value.empty();
        // `pair` still refers to the attribute after the increment. Stepping over the value's
        // entry keeps it from being taken for a name: in x=15 y=20, the search goes from "x" to
        // "y" and never compares "15".
        const std::string_view value = unquoted ? pairs[++i].name : pair.value;
        // Of duplicate attributes, the first one wins.
        if (equalNoCase(pair.name, name))
            return value;
    }
    return std::nullopt;
}

int LayoutElement::getAttributeInt(std::string_view name) const
{
    return readInt(getAttribute(name).value_or("")).value_or(0);
}

std::uint32_t LayoutElement::getAttributeHex(std::string_view name) const
{
    return readHex(getAttribute(name).value_or("")).value_or(0);
}

bool LayoutElement::getAttributeBool(std::string_view name) const
{
    // So "TRUE" and "2" count as true, and an absent attribute as false.
    return equalNoCase(getAttribute(name).value_or(""), "true") || getAttributeInt(name) != 0;
}

SharedDIB LayoutElement::getAttributeBitmap(std::string_view name) const
{
    return getCachedBitmap(getAttributeInt(name));
}

} // namespace kelvanor
