/*
 * Shows a parameter's value over a copy of what lies behind it, and edits that value by drag,
 * wheel or typing. Drawing composes background and figures in an offscreen bitmap and then copies
 * it to the screen; text that the bitmap font lacks glyphs for is drawn on top afterwards. A drag
 * opens an edit at the press, changes the value with the moves and closes the edit at the release.
 * The visibility flags gate drawing, presses and the wheel alike.
 */
#include "editor/controls/CEQText.h"

#include "editor/controls/TypedValue.h"
#include "editor/framework/VGEditor.h"
#include "editor/framework/nHighlightSheet.h"

#include <algorithm>
#include <utility>

namespace kelvanor {
namespace {

// A drag of 400 pixels crosses the whole range, so 40 pixels upwards add 0.1 before any fine
// factor.
constexpr float kPixelsPerRange = 400;
constexpr int kFigureHeight = 7;

struct Inks {
    Rgb number;
    Rgb unit;
};

constexpr Inks kBrightInks{kWhiteRgb, {87, 133, 166}};
constexpr Inks kDimInks{Rgb::grey(136), {64, 99, 123}};
constexpr Rgb kLabelFrame{92, 136, 161};

// The leading run of digits, points and minus signs: "-3.5 dB" gives "-3.5". Text that starts with
// anything else gives an empty view, and text with nothing else is returned whole.
std::string_view numberIn(std::string_view text)
{
    return text.substr(0, text.find_first_not_of("0123456789.-"));
}

// Other bits may be set as well, so callers must test the larger combination first.
bool hasAll(Buttons buttons, Buttons wanted)
{
    return (buttons & wanted) == wanted;
}

} // namespace

CEQText::CEQText(const CRect& size, CControlListener* listener, int tag, SharedDIB fontStrip, VGEditor* owner,
                 HoverReport hoverReport, Style look)
    : ParameterText(size, listener, tag, std::move(fontStrip), owner),
      style(look),
      hover(hoverReport),
      hasNotes(owner && hasNoteNames(owner->getParameterLabel(tag))),
      litBackground(size)
{
    if (style != Style::kWholeText)
        font.setSpaceWidth(0);
}

void CEQText::setVisibility(int flags)
{
    if (std::exchange(visibility, flags) != flags)
        setDirty();
}

void CEQText::setBackgroundCopy(const CDIB& bitmap, CPoint margin)
{
    // The picture keeps its full size while the view shrinks. With a margin of 5 by 5, a control
    // of 40 by 20 becomes 30 by 10, and the offset keeps the picture in line with it.
    background.copyFrom(bitmap);
    backgroundOffset = margin;
    setViewSize(getViewSize().insetBy(margin));
}

void CEQText::attached(CViewContainer* parent)
{
    ParameterText::attached(parent);
    copyParentBackground(*this, background);
    // Stays null under any other parent, which then counts as lit for the inks but uses the
    // ordinary background.
    sheet = dynamic_cast<const nHighlightSheet*>(parent);
    if (sheet)
        sheet->copyLitBackground(*this, litBackground);
}

void CEQText::looseFocus()
{
    // Focus may go in the middle of a drag, and the cursor must not stay hidden.
    showCursor(true, true);
    ParameterText::looseFocus();
}

CMouseEventResult CEQText::onMouseDown(CPoint where, Buttons buttons)
{
    if (!isShown())
        return kMouseEventNotHandled;

    // Comes before the test for Ctrl alone, which this combination would pass too and so reset the
    // value.
    if (hasAll(buttons, kLButton | kShift | kControl)) {
        setAlternative(hasNotes && !showsAlternative());
    } else if (hasAll(buttons, kLButton | kAlt) || hasAll(buttons, kLButton | kControl)) {
        resetToDefault();
    } else if (hasAll(buttons, kDoubleClick) && !hasFocus()) {
        beginTyping();
    } else if ((buttons & (kLButton | kRButton)) == 0) {
        return kMouseEventNotHandled;
    } else {
        // The one branch that opens an edit. It returns the enter handler's result, which asks for
        // the moves and the release, and the release closes the edit. The other branches want
        // neither.
        dragValue = getValue();
        dragY = where.y;
        beginEdit();
        showCursor(false, true);
        return onMouseEntered(where, buttons);
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult CEQText::onMouseMoved(CPoint where, Buttons buttons)
{
    if ((buttons & (kLButton | kRButton)) != 0) {
        // The previous height less the new one, so upwards is positive. Since it is measured from
        // the last move, pressing Shift midway changes the speed without a jump.
        const float rise = static_cast<float>(std::exchange(dragY, where.y)) - static_cast<float>(where.y);
        const float factor = (buttons & (kRButton | kShift)) != 0 ? kFineFactor : 1;
        // Clamping the running value at each move lets a drag that overshot the end turn back at
        // once, without first retracing the excess.
        dragValue = std::clamp(dragValue + rise / kPixelsPerRange * factor, 0.0f, 1.0f);
        changeValue(dragValue);
    }
    return kMouseEventHandled;
}

CMouseEventResult CEQText::onMouseUp(CPoint /*where*/, Buttons /*buttons*/)
{
    reportHover(HoverReport::kLeft);
    endEdit();
    showCursor(true, true);
    return kMouseEventHandled;
}

CMouseEventResult CEQText::onMouseEntered(CPoint /*where*/, Buttons /*buttons*/)
{
    // Clears one bit and leaves `kOff` as it is, so hovering cannot bring back a text that is
    // switched off.
    if ((visibility & kShownOnHover) != 0)
        setVisibility(visibility & ~kHidden);
    reportHover(hover.value);
    return kMouseEventHandled;
}

CMouseEventResult CEQText::onMouseExited(CPoint /*where*/, Buttons /*buttons*/)
{
    // Also with a button held: this never comes in the text's own drag, and will not come again.
    if ((visibility & kShownOnHover) != 0)
        setVisibility(visibility | kHidden);
    reportHover(HoverReport::kLeft);
    return kMouseEventHandled;
}

void CEQText::reportHover(float value)
{
    // A tag of 0 means that there is nowhere to report to.
    if (hover.tag != 0)
        reportAs(hover.tag, value);
}

bool CEQText::onWheel(CPoint where, float distance, Buttons buttons)
{
    if (!getMouseEnabled() || !isShown() || !getViewSize().containsWithEdges(where))
        return false;

    const float factor = (buttons & kShift) != 0 ? kFineFactor : 1;
    editValue(getValue() + distance * getWheelInc() * kValuePerNotch * factor);
    return true;
}

void CEQText::drawValue(CDrawContext& context)
{
    if (!isShown())
        return;

    // Starts from a fresh background at each drawing, which removes the old figures and follows
    // the sheet as it is lit or dimmed.
    offscreen.copyFrom(sheet && sheet->isLit() ? litBackground : background);
    const bool inBitmapFont = fontHasEveryGlyph();
    if (inBitmapFont)
        paintText();
    offscreen.draw(context, getViewSize(), backgroundOffset);
    // Goes straight to the context, so it must follow the offscreen bitmap, which would otherwise
    // cover it.
    if (!inBitmapFont)
        drawInToolkitFont(context);
    drawHighlight(context, getViewSize());
}

bool CEQText::fontHasEveryGlyph() const
{
    // Measures one character at a time, since the width of the whole string would not betray a
    // single missing glyph. Empty text passes.
    return std::ranges::all_of(getText(), [this](const char& c) { return font.getStringWidth({&c, 1}) > 0; });
}

void CEQText::paintText()
{
    // A note name does not begin with a digit, so it cannot be split into number and unit and is
    // drawn whole.
    if (style == Style::kWholeText || showsAlternative())
        paintCentred(font.fit(getText(), getWidth()));
    else if (style == Style::kNumberAndUnit || style == Style::kNumberAndUnitAtEnd)
        paintNumberAndUnit();
    else
        paintSliderLabel();
}

void CEQText::paintNumberAndUnit()
{
    const std::string_view text = getText();
    const std::string_view number = numberIn(text);
    const Inks& inks = sheet && !sheet->isLit() ? kDimInks : kBrightInks;

    // A text 30 wide in a bitmap of 50 leaves 20: it starts at 10 when centred, or at 20 against
    // the right edge.
    const int room = offscreen.width() - font.getStringWidth(text);
    // At the end, the gap after the last glyph is the one before what follows.
    int x = style == Style::kNumberAndUnitAtEnd ? room : room / 2;
    // `drawString` returns how far it advanced, which puts the unit directly after the number.
    x += font.drawString(offscreen, x, textTop(), number, inks.number);
    font.drawString(offscreen, x, textTop(), text.substr(number.size()), inks.unit);
}

void CEQText::paintSliderLabel()
{
    const int right = offscreen.width() - 1;
    const int bottom = offscreen.height() - 1;
    // The box has a plain ground of its own, so the copied background is wiped first.
    offscreen.clear();
    for (const int y : {0, bottom})
        offscreen.drawLine(0, y, right, y, kLabelFrame);
    for (const int x : {0, right})
        offscreen.drawLine(x, 0, x, bottom, kLabelFrame);
    // The longest numbers give up their last decimal, or the frame would swallow their sign.
    paintCentred(font.fit(numberIn(getText()), offscreen.width() - 2));
}

void CEQText::paintCentred(std::string_view text)
{
    font.drawString(offscreen, (offscreen.width() - font.getStringWidth(text)) / 2, textTop(), text);
}

int CEQText::textTop() const
{
    // A box 11 high leaves 4 rows around the figures, so they start at row 2.
    return (offscreen.height() - kFigureHeight) / 2;
}

/// The bitmap font has no accents and little punctuation, and a program's name would lose them without a
/// trace.
void CEQText::drawInToolkitFont(CDrawContext& context) const
{
    // Text that is too wide is aligned left, so that its beginning stays readable.
    const bool fits = CDrawContext::getStringWidth(getText()) <= getWidth();
    context.setFontColor(kWhiteCColor);
    context.drawString(getText(), getViewSize(), fits ? kCenterText : kLeftText);
}

} // namespace kelvanor
