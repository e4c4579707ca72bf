/*
 * Draws one image of a filmstrip, picked by the value unless a derived class picks otherwise. Both
 * public constructors describe the strip and delegate to the protected one, which derived classes
 * can call with a strip of their own.
 */
#include "platform/gui/CMovieBitmap.h"

namespace kelvanor {

CMovieBitmap::CMovieBitmap(const CRect& size, CControlListener* listener, int tag,
                           const SharedBitmap& background, CPoint offset)
    : CMovieBitmap(size, listener, tag, Filmstrip::column(size, background, offset), background)
{}

CMovieBitmap::CMovieBitmap(const CRect& size, CControlListener* listener, int tag, int subPixmaps,
                           int heightOfOneImage, const SharedBitmap& background, CPoint offset)
    : CMovieBitmap(size, listener, tag, Filmstrip::column(subPixmaps, heightOfOneImage, offset), background)
{}

// The strip is copied into the control, so `images` may be a temporary.
CMovieBitmap::CMovieBitmap(const CRect& size, CControlListener* listener, int tag, const Filmstrip& images,
                           const SharedBitmap& background)
    : CControl(size, listener, tag, background), filmstrip(images)
{}

bool CMovieBitmap::isTypeOf(std::string_view name) const
{
    return name == "CMovieBitmap" || CControl::isTypeOf(name);
}

void CMovieBitmap::draw(CDrawContext& context)
{
    // shownImage is virtual, so a derived class can change the choice of image without a draw of
    // its own.
    filmstrip.draw(context, *this, shownImage());
}

} // namespace kelvanor
