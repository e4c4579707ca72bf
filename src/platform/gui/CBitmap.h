#pragma once

#include "platform/gui/CColor.h"
#include "platform/gui/Geometry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kelvanor {

class CDrawContext;

/// 0xAARRGGBB, which in memory is blue, green, red, alpha.
using Pixel = std::uint32_t;

/// Pixels in memory, top row first and with no gap between rows. One that could not be made or loaded is
/// empty: its size is 0 and it draws nothing. [control thread]
class CBitmap {
public:
    /// What `drawTransparent` leaves out of a bitmap that has no alpha.
    static constexpr CColor kTransparentColor = kMagentaCColor;

    CBitmap() = default;
    /// From the PNG resource of this number.
    explicit CBitmap(int resourceId) { loadFromResource(resourceId); }
    /// All bytes 0, for painting into. It has no alpha: drawing it ignores that byte.
    CBitmap(int width, int height);
    virtual ~CBitmap() = default;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    /// Both premultiply the colours by their alpha, and leave the bitmap as it was if they fail.
    bool loadFromResource(int resourceId);
    bool loadFromPng(std::span<const std::uint8_t> file);

    int getWidth() const { return size.width; }
    int getHeight() const { return size.height; }
    CRect getBounds() const { return CRect::of(size); }
    bool hasNoAlpha() const { return alpha == Alpha::kNone; }

    std::span<Pixel> getPixels() { return storage; }
    std::span<const Pixel> getPixels() const { return storage; }
    /// `y` must lie inside.
    std::span<Pixel> getRow(int y) { return getPixels().subspan(rowStart(y), size.width); }
    std::span<const Pixel> getRow(int y) const { return getPixels().subspan(rowStart(y), size.width); }

    /// Puts the pixel at `offset` on the top left of `rect`, and fills as much of `rect` as the bitmap
    /// reaches. Without alpha, or loaded wholly opaque, it is copied row by row; otherwise it is blended.
    void draw(CDrawContext& context, const CRect& rect, CPoint offset = {}) const;
    void drawTransparent(CDrawContext& context, const CRect& rect, CPoint offset = {}) const;
    void drawAlphaBlend(CDrawContext& context, const CRect& rect, CPoint offset, std::uint8_t opacity) const;

private:
    enum class Alpha { kNone, kOpaque, kPremultiplied };

    std::size_t rowStart(int y) const { return static_cast<std::size_t>(y) * size.width; }

    os::Size size;
    Alpha alpha = Alpha::kNone;
    std::vector<Pixel> storage;
};

/// May be null wherever a view takes one.
using SharedBitmap = std::shared_ptr<CBitmap>;

} // namespace kelvanor
