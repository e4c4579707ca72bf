/*
 * Joins the toolkit's bitmap to the drawing primitives, and copies the background that lies under
 * a view.
 */
#include "editor/framework/CDIB.h"

#include "platform/gui/CViewContainer.h"

namespace kelvanor {

// `CBitmap` is the first base, so its pixels exist when `Canvas` takes their address.
CDIB::CDIB(int resourceId) : CBitmap(resourceId), Canvas(getPixels().data(), getWidth(), getHeight()) {}

CDIB::CDIB(int width, int height)
    : CBitmap(width, height), Canvas(getPixels().data(), getWidth(), getHeight())
{}

void copyParentBackground(const CView& view, Canvas& target)
{
    CPoint offset = view.getViewSize().topLeft();
    for (const CView* parent = view.getParentView(); parent; parent = parent->getParentView()) {
        if (const auto* source = dynamic_cast<const CDIB*>(parent->getBackground())) {
            target.copyFrom(*source, offset.x, offset.y);
            return;
        }
        // A view at x 10 in a parent at x 20 starts at column 30 of the grandparent's background.
        offset = offset + parent->getViewSize().topLeft();
    }
}

} // namespace kelvanor
