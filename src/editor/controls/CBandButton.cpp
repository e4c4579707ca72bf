/*
 * Draws a two-state button from a strip and shares the mouse with an unseen second button.
 * Attaching creates that button inside the parent; its value then helps to pick the picture, and
 * it receives the gestures that begin with Ctrl or the right button. The press decides the route,
 * which is kept until the release.
 */
#include "editor/controls/CBandButton.h"

#include "platform/gui/CViewContainer.h"

#include <utility>

namespace kelvanor {

CBandButton::CBandButton(const CRect& size, CControlListener* listener, int tag, int altTag, int stripColumn,
                         const SharedBitmap& strip)
    : CMovieButton3(size, listener, tag, strip), column(stripColumn), alternativeTag(altTag)
{}

void CBandButton::attached(CViewContainer* parent)
{
    CMovieButton3::attached(parent);
    if (alternativeTag <= 0)
        return;

    // The parent owns the new button. It has no bitmap and takes no mouse input, so presses come
    // to this one, which forwards them by direct call.
    alternative = parent->addView(
        std::make_unique<CMovieButton>(getViewSize(), getListener(), alternativeTag, 0, nullptr));
    alternative->setTransparency(true);
    alternative->setMouseEnabled(false);
}

void CBandButton::draw(CDrawContext& context)
{
    const bool otherShape = alternative && alternative->getValue() != 0;
    // Value 0 in the other shape gives 1 + 2, so row 3; a set value in the first shape gives row
    // 0.
    const int row = (getValue() != 0 ? 0 : 1) + (otherShape ? 2 : 0);
    if (const CBitmap* const strip = getBackground())
        strip->draw(context, getViewSize(), {getWidth() * column, getHeight() * row});
    drawHighlight(context, getViewSize());
}

CMouseEventResult CBandButton::onMouseDown(CPoint where, Buttons buttons)
{
    alternativePressed = alternative && (buttons & (kControl | kRButton)) != 0;
    return alternativePressed ? alternative->onMouseDown(where, buttons | kLButton)
                              : CMovieButton3::onMouseDown(where, buttons);
}

CMouseEventResult CBandButton::onMouseMoved(CPoint where, Buttons buttons)
{
    return alternativePressed ? alternative->onMouseMoved(where, buttons | kLButton)
                              : CMovieButton3::onMouseMoved(where, buttons);
}

CMouseEventResult CBandButton::onMouseUp(CPoint where, Buttons buttons)
{
    return std::exchange(alternativePressed, false) ? alternative->onMouseUp(where, buttons)
                                                    : CMovieButton3::onMouseUp(where, buttons);
}

} // namespace kelvanor
