#pragma once

#include "editor/framework/Canvas.h"
#include "platform/gui/CBitmap.h"

#include <memory>

namespace kelvanor {

class CView;

/// A toolkit bitmap that can be painted into. It never changes size; one that could not be loaded or made is
/// empty, and everything done with it does nothing. [control thread]
class CDIB : public CBitmap, public Canvas {
public:
    explicit CDIB(int resourceId);
    /// All bytes are 0 at first.
    CDIB(int width, int height);
    explicit CDIB(const CRect& size) : CDIB(size.width(), size.height()) {}

private:
    // These would move the pixels from under the canvas.
    using CBitmap::loadFromPng;
    using CBitmap::loadFromResource;
};

using SharedDIB = std::shared_ptr<CDIB>;

/// Fills `target`, a bitmap of the view's size, with what lies under `view` in the background of its nearest
/// ancestor that has a `CDIB` for one. Where that has no pixels, the target stays as it is.
void copyParentBackground(const CView& view, Canvas& target);

} // namespace kelvanor
