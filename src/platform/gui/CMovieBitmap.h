#pragma once

#include "platform/gui/CControl.h"
#include "platform/gui/Filmstrip.h"

namespace kelvanor {

/// Shows the image of its bitmap that its value chooses, and takes no input. The switches and buttons are
/// built on it.
class CMovieBitmap : public CControl {
public:
    CMovieBitmap(const CRect& size, CControlListener* listener, int tag, const SharedBitmap& background,
                 CPoint offset = {});
    CMovieBitmap(const CRect& size, CControlListener* listener, int tag, int subPixmaps, int heightOfOneImage,
                 const SharedBitmap& background, CPoint offset = {});

    bool isTypeOf(std::string_view name) const override;
    void draw(CDrawContext& context) override;

protected:
    CMovieBitmap(const CRect& size, CControlListener* listener, int tag, const Filmstrip& images,
                 const SharedBitmap& background);

    const Filmstrip& getImages() const { return filmstrip; }
    virtual int shownImage() const { return filmstrip.imageFor(getValue()); }

private:
    Filmstrip filmstrip;
};

} // namespace kelvanor
