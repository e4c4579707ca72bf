#pragma once

#include "docs/XML.h"
#include "editor/framework/CDIB.h"
#include "platform/gui/CControl.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvanor {

/// One element of a layout, with all that its view is made from. It lasts no longer than its document.
///
/// Element and attribute names match without regard to case, and values need no quotes.
class LayoutElement {
public:
    explicit LayoutElement(const XMLElement& element);

    bool isNamed(std::string_view name) const;

    std::optional<std::string_view> getAttribute(std::string_view name) const;
    /// The numbers are 0 when the attribute is absent or is no number.
    int getAttributeInt(std::string_view name) const;
    std::uint32_t getAttributeHex(std::string_view name) const;
    /// "true", or any number but 0.
    bool getAttributeBool(std::string_view name) const;
    /// The cached bitmap of the attribute's number; null for 0.
    SharedDIB getAttributeBitmap(std::string_view name) const;

    /// The attributes that most views take: "background", "style" and "txt".
    SharedDIB background() const { return getAttributeBitmap("background"); }
    int style() const { return getAttributeInt("style"); }
    std::string_view text() const { return getAttribute("txt").value_or(""); }

    const XMLElement& xml;
    /// From "x", "y", "width" and "height".
    CRect rect;
    /// From "xoff" and "yoff".
    CPoint offset;
    /// From "offsetx" and "offsety".
    CPoint offset2;
    /// The builder fills these two in.
    int tag = CControl::kNoTag;
    CControlListener* listener = nullptr;
};

} // namespace kelvanor
