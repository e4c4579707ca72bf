#pragma once

#include "platform/gui/Geometry.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kelvanor {

/// Rectangles that wait to be repainted. Those that overlap become one, so that no pixel is painted twice;
/// the others stay apart, so that a meter and a knob do not take the whole window between them along.
class DirtyRegion {
public:
    void add(CRect rect)
    {
        const auto overlaps = [&rect](const CRect& other) { return !rect.intersection(other).empty(); };
        for (auto other = std::ranges::find_if(rects, overlaps); other != rects.end();
             other = std::ranges::find_if(rects, overlaps)) {
            rect = {std::min(rect.left, other->left), std::min(rect.top, other->top),
                    std::max(rect.right, other->right), std::max(rect.bottom, other->bottom)};
            rects.erase(other);
        }
        rects.push_back(rect);
    }

    bool empty() const { return rects.empty(); }
    std::vector<CRect> take() { return std::exchange(rects, {}); }

private:
    std::vector<CRect> rects;
};

} // namespace kelvanor
