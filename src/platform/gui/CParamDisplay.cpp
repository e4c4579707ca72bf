/*
 * Paints a text over a backdrop, for a control that shows either its value or a stored label. Both
 * `draw` methods prepare a text and end in `drawText`, which lays down the bitmap or the plain box
 * first and the text above it. The value is printed afresh in each draw, while a label is cut to
 * its limit when it is stored, so drawing needs no check of its length.
 */
#include "platform/gui/CParamDisplay.h"

#include "platform/os/Utf8.h"

#include <array>
#include <charconv>

namespace kelvanor {
namespace {

// The value 0.5 is thus shown as "0.50".
constexpr int kDecimals = 2;
/// Keeps the text off the outline.
constexpr CPoint kTextMargin{2, 0};

} // namespace

CParamDisplay::CParamDisplay(const CRect& size, SharedBitmap background, int style)
    : CParamDisplay(size, nullptr, kNoTag, std::move(background), style)
{}

CParamDisplay::CParamDisplay(const CRect& size, CControlListener* listener, int tag, SharedBitmap background,
                             int style)
    : CControl(size, listener, tag, std::move(background)), textStyle(style)
{}

bool CParamDisplay::isTypeOf(std::string_view name) const
{
    return name == "CParamDisplay" || CControl::isTypeOf(name);
}

void CParamDisplay::draw(CDrawContext& context)
{
    // The largest float has 39 digits before its point.
    std::array<char, 48> digits{};
    // A sign, 39 digits, the point and two decimals make 43 characters, so the buffer suffices and
    // the result's error code needs no test. `to_chars` writes no terminating null, which is why
    // the text ends at `printed.ptr`.
    const auto printed = std::to_chars(digits.data(), digits.data() + digits.size(), getValue(),
                                       std::chars_format::fixed, kDecimals);
    drawText(context, {digits.data(), printed.ptr}, getBackground());
}

void CParamDisplay::drawText(CDrawContext& context, std::string_view text, const CBitmap* backdrop) const
{
    // A transparent display leaves out the box and its outline as well as the bitmap, and shows
    // the bare text.
    if (!getTransparency())
        drawBackdrop(context, backdrop);
    context.setFontColor(fontColor);
    context.drawString(text, getViewSize().insetBy(kTextMargin), horiAlign);
}

void CParamDisplay::drawBackdrop(CDrawContext& context, const CBitmap* backdrop) const
{
    // A bitmap replaces the whole box, so the back colour, the frame colour and `kNoFrame` have no
    // effect with one.
    if (backdrop) {
        backdrop->draw(context, getViewSize());
        return;
    }
    context.setFillColor(backColor);
    context.fillRect(getViewSize());
    // The outline comes after the fill, which would otherwise cover it.
    if (!(textStyle & kNoFrame)) {
        context.setFrameColor(frameColor);
        context.drawRect(getViewSize());
    }
}

CTextLabel::CTextLabel(const CRect& size, std::string_view text, SharedBitmap background, int style)
    : CTextLabel(size, nullptr, kNoTag, text, std::move(background), style)
{}

CTextLabel::CTextLabel(const CRect& size, CControlListener* listener, int tag, std::string_view text,
                       SharedBitmap background, int style)
    : CParamDisplay(size, listener, tag, std::move(background), style),
      labelText(os::firstCharacters(text, kMaxLength))
{}

bool CTextLabel::isTypeOf(std::string_view name) const
{
    return name == "CTextLabel" || CParamDisplay::isTypeOf(name);
}

void CTextLabel::setText(std::string_view text)
{
    // The cut comes before the comparison: a text of 300 characters whose first 255 match the
    // label changes nothing and causes no repaint.
    const std::string_view kept = os::firstCharacters(text, kMaxLength);
    if (kept == labelText)
        return;
    labelText = kept;
    setDirty();
}

void CTextLabel::draw(CDrawContext& context)
{
    drawText(context, labelText, getBackground());
}

} // namespace kelvanor
