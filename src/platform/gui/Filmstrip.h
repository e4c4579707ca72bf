#pragma once

#include "platform/gui/CView.h"

namespace kelvanor {

/// How the images of a control lie in its bitmap.
struct Filmstrip {
    /// As many images of the size of `view` as `bitmap` holds, one under the other or side by side.
    static Filmstrip column(const CRect& view, const SharedBitmap& bitmap, CPoint offset);
    static Filmstrip row(const CRect& view, const SharedBitmap& bitmap, CPoint offset);
    static Filmstrip column(int count, int heightOfOneImage, CPoint offset);

    /// The image nearest to `value`, with 0 the first and 1 the last.
    int imageFor(float value) const;
    /// Draws image `index` of the view's background over the view.
    void draw(CDrawContext& context, const CView& view, int index) const;

    int count = 1;
    /// From one image to the next.
    CPoint step;
    /// Of the first image.
    CPoint offset;
};

} // namespace kelvanor
