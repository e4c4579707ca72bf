/*
 * Lays a picture over the frame as its modal view, and takes it away at the next press or key. The
 * splash hands a `Picture` to the frame and keeps a plain pointer to it, which also tells that the
 * picture is up. `Picture::removed` clears that pointer, and the splash removes its picture when
 * it is itself removed, because the picture refers back to it.
 */
#include "platform/gui/CSplashScreen.h"

#include "platform/gui/CFrame.h"

namespace kelvanor {

/// The frame's modal view while the splash is shown.
class CSplashScreen::Picture : public CView {
public:
    // The picture lies directly in the frame, so its rectangle is moved there: with an offset of
    // 50, 20, a corner at 10, 10 becomes 60, 30.
    explicit Picture(CSplashScreen& owner)
        : CView(owner.pictureRect.movedBy(owner.getOffsetInFrame())), splash(owner)
    {}

    void draw(CDrawContext& context) override
    {
        if (const CBitmap* const bitmap = splash.getBackground())
            bitmap->draw(context, getViewSize(), splash.pictureOffset);
    }

    CMouseEventResult onMouseDown(CPoint /*where*/, Buttons /*buttons*/) override
    {
        splash.dismiss();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }

    int onKeyDown(const VstKeyCode& /*key*/) override
    {
        splash.dismiss();
        return 1;
    }

    void removed() override
    {
        CView::removed();
        splash.picture = nullptr;
        // Also covers a picture that goes without `dismiss`, for which no 0 has been set yet.
        splash.setValue(0);
    }

private:
    CSplashScreen& splash;
};

CSplashScreen::CSplashScreen(const CRect& size, CControlListener* listener, int tag, SharedBitmap background,
                             const CRect& displayRect, CPoint offset)
    : CControl(size, listener, tag, std::move(background)), pictureRect(displayRect), pictureOffset(offset)
{}

bool CSplashScreen::isTypeOf(std::string_view name) const
{
    return name == "CSplashScreen" || CControl::isTypeOf(name);
}

CMouseEventResult CSplashScreen::onMouseDown(CPoint /*where*/, Buttons buttons)
{
    // While the picture is up, a further press on the button opens no second one.
    if (!(buttons & kLButton) || !isAttached() || picture)
        return kMouseEventNotHandled;
    auto shown = std::make_unique<Picture>(*this);
    // Must be read before the move below empties `shown`.
    picture = shown.get();
    getFrame()->setModalView(std::move(shown));
    editValue(1);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CSplashScreen::dismiss()
{
    editValue(0);
    getFrame()->removeView(picture);
}

void CSplashScreen::removed()
{
    CControl::removed();
    // Without this the picture would stay in the frame, holding a reference to a splash that may
    // be destroyed.
    if (picture)
        getFrame()->removeView(picture);
}

} // namespace kelvanor
