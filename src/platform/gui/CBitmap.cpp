#include "platform/gui/CBitmap.h"

#include "platform/gui/Blend.h"
#include "platform/gui/CDrawContext.h"
#include "platform/os/Resources.h"

#include <algorithm>
#include <bit>

#include <png.h>

namespace kelvanor {
namespace {

static_assert(std::endian::native == std::endian::little, "A Pixel's bytes must be blue, green, red, alpha");

using SourceRow = std::span<const Pixel>;
using TargetRow = std::span<Pixel>;

/// 256 MB: far above any window, and low enough that a wild size cannot exhaust the host's memory.
constexpr std::int64_t kMaxPixels = 1 << 26;

bool isUsableSize(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width * height <= kMaxPixels;
}

} // namespace

CBitmap::CBitmap(int width, int height)
{
    if (!isUsableSize(width, height))
        return;
    size = {width, height};
    storage.resize(rowStart(height));
}

bool CBitmap::loadFromResource(int resourceId)
{
    return loadFromPng(os::findResource(resourceId, "PNG"));
}

bool CBitmap::loadFromPng(std::span<const std::uint8_t> file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::unique_ptr<png_image, decltype(&png_image_free)> reading(&image, png_image_free);
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()) ||
        !isUsableSize(image.width, image.height))
        return false;

    image.format = PNG_FORMAT_BGRA;
    std::vector<Pixel> decoded(std::size_t{image.width} * image.height);
    if (!png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr))
        return false;

    alpha = Alpha::kOpaque;
    for (Pixel& pixel : decoded) {
        if (alphaOf(pixel) != 255) {
            pixel = scaled(pixel | kOpaque, alphaOf(pixel));
            alpha = Alpha::kPremultiplied;
        }
    }
    size = {static_cast<int>(image.width), static_cast<int>(image.height)};
    storage = std::move(decoded);
    return true;
}

void CBitmap::draw(CDrawContext& context, const CRect& rect, CPoint offset) const
{
    if (alpha == Alpha::kPremultiplied)
        context.forEachRow(*this, rect, offset, [](SourceRow from, TargetRow to) {
            std::ranges::transform(from, to, to.begin(), over);
        });
    else
        context.forEachRow(*this, rect, offset,
                           [](SourceRow from, TargetRow to) { std::ranges::copy(from, to.begin()); });
}

void CBitmap::drawTransparent(CDrawContext& context, const CRect& rect, CPoint offset) const
{
    if (!hasNoAlpha()) {
        draw(context, rect, offset);
        return;
    }
    context.forEachRow(*this, rect, offset, [](SourceRow from, TargetRow to) {
        std::ranges::transform(from, to, to.begin(), [](Pixel top, Pixel beneath) {
            return (top & ~kOpaque) == kTransparentColor.rgb() ? beneath : top;
        });
    });
}

void CBitmap::drawAlphaBlend(CDrawContext& context, const CRect& rect, CPoint offset,
                             std::uint8_t opacity) const
{
    const Pixel missingAlpha = hasNoAlpha() ? kOpaque : 0;
    context.forEachRow(*this, rect, offset, [=](SourceRow from, TargetRow to) {
        std::ranges::transform(from, to, to.begin(), [=](Pixel top, Pixel beneath) {
            return over(scaled(top | missingAlpha, opacity), beneath);
        });
    });
}

} // namespace kelvanor
