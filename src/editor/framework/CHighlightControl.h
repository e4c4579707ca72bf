#pragma once

#include "platform/gui/CColor.h"
#include "platform/gui/Geometry.h"

#include <optional>

namespace kelvanor {

class CDrawContext;

/// A mix-in for controls that the host or the editor can outline. [control thread]
class CHighlightControl {
public:
    virtual ~CHighlightControl() = default;

    void setHighlight(bool on, CColor color) { highlightColor = on ? std::optional(color) : std::nullopt; }
    /// Twice as wide, and on top of the other.
    void setFocusHighlight(bool on, CColor color) { focusColor = on ? std::optional(color) : std::nullopt; }

    /// For the end of the control's `draw`. It leaves the last row and column of `rect` alone.
    void drawHighlight(CDrawContext& context, const CRect& rect) const;

private:
    std::optional<CColor> highlightColor;
    std::optional<CColor> focusColor;
};

} // namespace kelvanor
