#pragma once

// Controls that are pressed with the left button. Their bitmaps hold the image at rest first.

#include "platform/gui/CMovieBitmap.h"

namespace kelvanor {

/// Toggles between 0 and 1 at the press. With the style `kHorizontal` its two images lie side by side.
class COnOffButton : public CMovieBitmap {
public:
    COnOffButton(const CRect& size, CControlListener* listener, int tag, const SharedBitmap& background,
                 int style = 0);

    bool isTypeOf(std::string_view name) const override;
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
};

/// A control that holds one gesture from a press to its release.
class HeldButton : public CMovieBitmap {
public:
    CMouseEventResult onMouseDown(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, Buttons buttons) override;
    CMouseEventResult onMouseUp(CPoint where, Buttons buttons) override;

protected:
    HeldButton(const CRect& size, CControlListener* listener, int tag, const Filmstrip& images,
               const SharedBitmap& background);

    bool isHeld() const { return held; }

    virtual void onPress(CPoint where) = 0;
    virtual void onDrag(CPoint /*where*/) {}
    virtual void onRelease() {}

private:
    bool held = false;
};

/// Toggles from its state at the press, and goes back to it while the pointer is outside.
class CMovieButton : public HeldButton {
public:
    CMovieButton(const CRect& size, CControlListener* listener, int tag, const SharedBitmap& background,
                 CPoint offset = {});
    CMovieButton(const CRect& size, CControlListener* listener, int tag, int heightOfOneImage,
                 const SharedBitmap& background, CPoint offset = {});

    bool isTypeOf(std::string_view name) const override;

private:
    void onPress(CPoint where) override;
    void onDrag(CPoint where) override;

    float valueAtPress = 0;
    bool inside = false;
};

/// Reports exactly one 1, at the press, and then one 0, wherever the pointer goes in between.
class CKickButton : public HeldButton {
public:
    CKickButton(const CRect& size, CControlListener* listener, int tag, const SharedBitmap& background,
                CPoint offset = {});
    CKickButton(const CRect& size, CControlListener* listener, int tag, int heightOfOneImage,
                const SharedBitmap& background, CPoint offset = {});

    bool isTypeOf(std::string_view name) const override;

private:
    void onPress(CPoint where) override;
    void onRelease() override;
    void kick(float value);
    int shownImage() const override;
};

} // namespace kelvanor
