/*
 * Paints the name, dial and value of one parameter. Each control draws into its offscreen canvas
 * first, copies that to the context in one step, and puts the highlight on last so that the
 * outline lies on top. The two texts share one fitting routine, while the dial is plotted point by
 * point from angles. The value's text is fetched and edited by the base class, which calls in here
 * only to paint it while no field is open.
 */
#include "editor/framework/GenericControls.h"

#include "editor/framework/VGEditor.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace kelvanor {
namespace {

constexpr int kLineHeight = 10;

// Degrees, clockwise from straight down.
constexpr int kDialStart = 45;
constexpr int kDialSweep = 270;

constexpr int kDialMargin = 2;
constexpr Rgb kArcLight = Rgb::grey(128);
constexpr Rgb kPointerGlow = Rgb::grey(64);

/// Centred, cut from the end until it fits, and without a final full stop.
void paintFitted(Canvas& canvas, const CBitmapFont& font, std::string_view text)
{
    text = font.fit(text, canvas.width());
    // Dropped before the width is measured below, so that the centring counts only what is drawn.
    if (text.ends_with('.'))
        text.remove_suffix(1);
    font.drawString(canvas, (canvas.width() - font.getStringWidth(text)) / 2,
                    (canvas.height() - kLineHeight) / 2, text);
}

struct Direction {
    // 0 degrees gives (0, 1), which is down since y grows downwards, and 90 gives (-1, 0), which
    // is left.
    explicit Direction(double degrees)
        : x(-std::sin(degrees * std::numbers::pi / 180)), y(std::cos(degrees * std::numbers::pi / 180))
    {}

    Position from(double startX, double startY, double distance) const
    {
        return {static_cast<float>(startX + distance * x), static_cast<float>(startY + distance * y)};
    }

    double x, y;
};

void paintDial(Canvas& canvas, float value)
{
    const int centreX = canvas.width() / 2;
    const int centreY = canvas.height() / 2;
    // The radius follows the width alone, so the height has to leave room for it above the centre.
    const int radius = centreX - kDialMargin;
    for (int degrees = kDialStart; degrees < kDialStart + kDialSweep; ++degrees)
        canvas.plotPoint(Direction(degrees).from(centreX, centreY, radius), kArcLight, Canvas::kGlowing);

    // Value 0 points to 45 degrees, lower left; 0.5 to 180, straight up; 1 to 315, lower right.
    const Direction pointer(double{value} * kDialSweep + kDialStart);
    const auto plotPointer = [&](int side, Rgb colour, Rgb alphas) {
        for (int step = 0; step < radius; ++step)
            canvas.plotPoint(pointer.from(centreX + side * pointer.y, centreY + side * pointer.x, step),
                             colour, alphas);
    };
    plotPointer(0, kWhiteRgb, Canvas::kCovering);
    plotPointer(1, kPointerGlow, Canvas::kGlowing);
    plotPointer(-1, kPointerGlow, Canvas::kGlowing);
}

} // namespace

// The name is read once, here, and kept as a string, so a later change of the parameter's name
// does not show.
CParamName::CParamName(const CRect& size, CControlListener* listener, int tag, SharedDIB fontStrip,
                       const VGEditor& editor)
    : nControl(size, listener, tag), font(std::move(fontStrip)), name(editor.getParameterName(tag))
{
    CControl::setDirty();
}

bool CParamName::isTypeOf(std::string_view type) const
{
    return type == "CParamName" || nControl::isTypeOf(type);
}

void CParamName::draw(CDrawContext& context)
{
    restoreBackground();
    paintFitted(offscreen, font, name);
    offscreen.draw(context, getViewSize());
    drawHighlight(context, getViewSize());
}

CLineDial::CLineDial(const CRect& size, CControlListener* listener, int tag)
    : CKnob(size, listener, tag), OffscreenPair(size)
{}

bool CLineDial::isTypeOf(std::string_view type) const
{
    return type == "CLineDial" || CKnob::isTypeOf(type);
}

void CLineDial::draw(CDrawContext& context)
{
    restoreBackground();
    paintDial(offscreen, getValue());
    offscreen.draw(context, getViewSize());
    drawHighlight(context, getViewSize());
}

bool CText::isTypeOf(std::string_view type) const
{
    return type == "CText" || ParameterText::isTypeOf(type);
}

CMouseEventResult CText::onMouseDown(CPoint /*where*/, Buttons buttons)
{
    // A press while the field has the focus is passed on, so that it does not begin a second
    // gesture.
    if (!(buttons & kLButton) || hasFocus())
        return kMouseEventNotHandled;
    beginTyping();
    // The gesture ends when the field loses the focus, not when the button is released, so no
    // further mouse events are needed.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CText::drawValue(CDrawContext& context)
{
    restoreBackground();
    paintFitted(offscreen, font, getText());
    offscreen.draw(context, getViewSize());
    drawHighlight(context, getViewSize());
}

} // namespace kelvanor
