#pragma once

#include "platform/gui/CBitmap.h"

#include <string_view>

namespace kelvanor {

enum CHoriTxtAlign { kLeftText, kCenterText, kRightText };

/// Draws into a bitmap. Every point is moved by the offset, and nothing is touched outside the clip, however
/// wild the coordinates. Text is UTF-8, anti-aliased, and always in `kNormalFontSmall`. [control thread]
class CDrawContext {
    struct State {
        CPoint offset;
        /// In the target's coordinates, and inside it.
        CRect clip;
        CColor frameColor;
        CColor fillColor;
        CColor fontColor;
    };

public:
    /// Puts the offset, the clip and the colours back when it goes.
    class Scope {
    public:
        explicit Scope(CDrawContext& toRestore) : context(toRestore), saved(toRestore.state) {}
        ~Scope() { context.state = saved; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CDrawContext& context;
        State saved;
    };

    explicit CDrawContext(CBitmap& bitmap);

    void setOffset(CPoint offset) { state.offset = offset; }
    /// Makes `origin` the point (0, 0).
    void addOffset(CPoint origin) { state.offset = state.offset + origin; }

    CRect getClipRect() const { return state.clip.movedBy(-state.offset); }
    /// The clip only ever narrows; a `Scope` widens it again.
    void clipTo(const CRect& rect) { state.clip = visiblePart(rect); }

    /// The colours of lines, of fills and of text; black at first.
    void setFrameColor(CColor color) { state.frameColor = color; }
    void setFillColor(CColor color) { state.fillColor = color; }
    void setFontColor(CColor color) { state.fontColor = color; }

    /// Lines are one pixel wide and leave out their end point, so that a path touches no pixel twice.
    void drawLine(CPoint from, CPoint to);
    void moveTo(CPoint point) { pen = point; }
    void lineTo(CPoint point);

    /// The outermost pixels of `rect`.
    void drawRect(const CRect& rect);
    void fillRect(const CRect& rect);

    /// Starts at `baseline`, with the capitals in the rows above it.
    void drawString(std::string_view text, CPoint baseline);
    /// Halfway up `rect`, and cut off at its edges.
    void drawString(std::string_view text, const CRect& rect, CHoriTxtAlign align);
    static int getStringWidth(std::string_view text);

private:
    friend class CBitmap;

    /// In the target's coordinates.
    CRect visiblePart(const CRect& rect) const { return rect.movedBy(state.offset).intersection(state.clip); }

    /// Calls `combine(from, to)` with the visible stretch of each row of `source` and the pixels under it.
    template <typename Combine>
    void forEachRow(const CBitmap& source, const CRect& rect, CPoint offset, Combine combine)
    {
        const CPoint sourceOrigin = rect.topLeft() - offset;
        const CRect area = visiblePart(rect.intersection(source.getBounds().movedBy(sourceOrigin)));
        if (area.empty())
            return;
        const CPoint first = area.topLeft() - (sourceOrigin + state.offset);
        for (int row = 0; row < area.height(); ++row)
            combine(source.getRow(first.y + row).subspan(first.x, area.width()),
                    target.getRow(area.top + row).subspan(area.left, area.width()));
    }

    CBitmap& target;
    State state;
    CPoint pen;
};

} // namespace kelvanor
