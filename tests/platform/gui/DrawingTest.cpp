/*
 * Checks bitmaps and the draw context in memory by reading pixels back, against worked values, a
 * sketch, or a formula computed afresh for each pixel. The random tests use fixed seeds, so a
 * failing round comes back on the next run.
 */
#include "platform/gui/CDrawContext.h"

#include <gtest/gtest.h>
#include <png.h>

#include <climits>
#include <cmath>
#include <random>

namespace kelvanor::test {
namespace {

/// One row, from red, green, blue and alpha bytes.
std::vector<std::uint8_t> encodePng(const std::vector<CColor>& row)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(row.size());
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    // The size starts as libpng's upper bound and the write replaces it with the real one, hence
    // the second resize. The row is read as packed bytes, so CColor must hold just red, green,
    // blue and alpha in that order.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> file(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, row.data(), 0, nullptr));
    file.resize(size);
    return file;
}

Pixel rgbAt(const CBitmap& bitmap, int x, int y)
{
    return bitmap.getRow(y)[x] & 0xffffff;
}

/// The rows, each followed by a bar, with '#' for every pixel that is not black.
std::string sketchOf(const CBitmap& bitmap)
{
    std::string sketch;
    for (int y = 0; y < bitmap.getHeight(); ++y) {
        for (int x = 0; x < bitmap.getWidth(); ++x)
            sketch += rgbAt(bitmap, x, y) ? '#' : '.';
        sketch += '|';
    }
    return sketch;
}

TEST(Bitmap, LoadsPremultipliedAndKeepsItsPixelsWhenAFileIsBroken)
{
    // Colours are scaled by alpha on loading: with 128 of 255, red 200 becomes 100, green 100
    // becomes 50 and blue 50 becomes 25, which is 0x80643219.
    const auto file = encodePng({{10, 20, 30, 255}, {200, 100, 50, 128}, {255, 255, 255, 0}});
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.loadFromPng(file));
    // An empty file, a bare beginning and a missing end must each fail without touching the pixels
    // loaded before.
    for (const std::size_t length : {std::size_t{0}, std::size_t{20}, file.size() - 20})
        EXPECT_FALSE(bitmap.loadFromPng(std::span(file).first(length)));

    const std::vector<Pixel> pixels(bitmap.getPixels().begin(), bitmap.getPixels().end());
    EXPECT_EQ(pixels, (std::vector<Pixel>{0xff0a141e, 0x80643219, 0}));
    EXPECT_TRUE(CBitmap(31999).getBounds().empty());
    // Sizes whose product would overflow an int, and negative ones, give a bitmap without pixels.
    EXPECT_TRUE(CBitmap(INT_MAX, INT_MAX).getPixels().empty());
    EXPECT_TRUE(CBitmap(-4, -4).getPixels().empty());
}

TEST(Bitmap, BlendsByTheOverFormula)
{
    std::vector<CColor> ramp(256);
    for (int alpha = 0; alpha < 256; ++alpha)
        ramp[alpha] = {240, 0, 0, static_cast<std::uint8_t>(alpha)};
    CBitmap source;
    ASSERT_TRUE(source.loadFromPng(encodePng(ramp)));
    CBitmap target(256, 2);
    CDrawContext context(target);
    context.setFillColor({40, 200, 0});
    context.fillRect(target.getBounds());

    source.draw(context, {0, 0, 256, 1});
    source.drawAlphaBlend(context, {0, 1, 256, 2}, {}, 51);

    for (const auto& [y, opacity] : {std::pair{0, 1.0}, {1, 0.2}}) {
        for (int x = 0; x < 256; ++x) {
            // The ramp makes x the alpha, and 51 of 255 is the 0.2 of the second row. At x 255
            // that row has red 240 * 0.2 + 40 * 0.8 = 80 and green 160.
            const double share = opacity * x / 255;
            ASSERT_NEAR(rgbAt(target, x, y) >> 16, 240 * share + 40 * (1 - share), 1.2) << x;
            ASSERT_NEAR(rgbAt(target, x, y) >> 8 & 0xff, 200 * (1 - share), 1.2) << x;
        }
    }
}

TEST(Bitmap, WithoutAlphaIsCopiedOrKeyed)
{
    CBitmap source(2, 1);
    source.getRow(0)[0] = 0x00204060;
    source.getRow(0)[1] = CBitmap::kTransparentColor.rgb();
    CBitmap target(2, 3);
    std::ranges::fill(target.getPixels(), 0x202020);
    CDrawContext context(target);

    // The plain draw copies even the key colour and ignores the zero top byte, the keyed draw
    // leaves the target's 0x20 grey there, and 128 mixes half and half, so 0x40 over 0x20 gives
    // 0x30.
    source.draw(context, {0, 0, 2, 1});
    source.drawTransparent(context, {0, 1, 2, 2});
    source.drawAlphaBlend(context, {0, 2, 2, 3}, {}, 128);

    EXPECT_EQ(rgbAt(target, 1, 0), 0xff00ffU);
    EXPECT_EQ(rgbAt(target, 0, 1), 0x204060U);
    EXPECT_EQ(rgbAt(target, 1, 1), 0x202020U);
    EXPECT_EQ(rgbAt(target, 0, 2), 0x203040U);
}

TEST(Bitmap, LandsWhereRectangleOffsetsAndClipSay)
{
    CBitmap source(7, 5);
    // Numbers the source pixels from 1 to 35, so a target pixel tells where it came from and 0
    // means untouched.
    for (Pixel number = 0; Pixel & pixel : source.getPixels())
        pixel = ++number;
    std::mt19937 random(1);
    const auto point = [&] { return CPoint{int(random() % 13) - 4, int(random() % 13) - 4}; };
    const auto rect = [&] { return CRect{0, 0, 9, 8}.movedBy(point()); };

    for (int round = 0; round < 500; ++round) {
        const CPoint origin = point(), offset = point();
        const CRect clip = rect(), area = rect();
        CBitmap target(10, 10);
        CDrawContext context(target);
        context.setOffset(origin);
        context.clipTo(clip);
        source.draw(context, area, offset);

        for (int index = 0; index < 100; ++index) {
            const CPoint local{index % 10 - origin.x, index / 10 - origin.y};
            // Clip and area are relative to the origin. With origin x 2, area left 1 and offset x
            // 3, target column 5 is local 3 and shows source column 5.
            const CPoint from{local.x - area.left + offset.x, local.y - area.top + offset.y};
            const bool drawn =
                clip.contains(local) && area.contains(local) && source.getBounds().contains(from);
            ASSERT_EQ(target.getPixels()[index], drawn ? rgbAt(source, from.x, from.y) : 0) << round;
        }
    }
}

TEST(DrawContext, LinesLeaveOutTheirEndAndPathsBlendEachPixelOnce)
{
    CBitmap target(12, 5);
    CDrawContext context(target);
    // Over black, one blend at alpha 100 leaves 0x64 in each byte, and a second would make it
    // brighter. So the last check also sees that the corners of the path, each the end of one line
    // and the start of the next, are drawn once.
    context.setFrameColor({255, 255, 255, 100});
    context.moveTo({0, 0});
    for (const CPoint corner : {CPoint{2, 0}, {2, 2}, {0, 2}, {0, 0}})
        context.lineTo(corner);
    context.drawRect({4, 0, 7, 3});
    context.drawLine({8, 0}, {11, 3});
    context.drawLine({5, 4}, {1, 4});
    context.drawLine({9, 4}, {9, 4});

    EXPECT_EQ(sketchOf(target), "###.###.#...|"
                                "#.#.#.#..#..|"
                                "###.###...#.|"
                                "............|"
                                "..####......|");
    for (const Pixel pixel : target.getPixels())
        EXPECT_TRUE(pixel == 0 || pixel == 0x64646464);
}

TEST(DrawContext, WildCoordinatesNeverReachOutsideTheClip)
{
    constexpr CRect kClip{8, 8, 24, 24};
    CBitmap target(32, 32);
    CBitmap source(9, 9);
    std::ranges::fill(source.getPixels(), 0xffffff);
    std::mt19937 random(2);
    const auto wild = [&] {
        constexpr int kExtremes[] = {INT_MIN, INT_MIN + 20, -1000000000, 1000000000, INT_MAX - 20, INT_MAX};
        // Two in three coordinates are near the bitmap, from -15 to 44. The rest sit where adding
        // an offset or taking a difference can overflow an int.
        return random() % 3 ? int(random() % 60) - 15 : kExtremes[random() % 6];
    };

    for (int round = 0; round < 20000; ++round) {
        CDrawContext context(target);
        // Set before the offset, so the clip stays put in the bitmap whatever the offset.
        context.clipTo(kClip);
        context.setOffset({wild(), wild()});
        context.setFrameColor(kWhiteCColor);
        context.setFillColor({255, 0, 0, 90});
        context.setFontColor(kWhiteCColor);
        const CRect rect{wild(), wild(), wild(), wild()};
        context.drawLine(rect.topLeft(), rect.bottomRight());
        context.drawRect(rect);
        context.fillRect(rect);
        context.drawString("Wj\xc3\xbf\xff", rect.topLeft());
        context.drawString("Wide", rect, kRightText);
        source.draw(context, rect, {wild(), wild()});
    }
    for (int index = 0; index < 32 * 32; ++index)
        ASSERT_EQ(target.getPixels()[index] != 0, kClip.contains({index % 32, index / 32})) << index;
}

TEST(DrawContext, TextStandsOnItsBaselineAndAdvancesByTheFontsMetrics)
{
    // At 11 pixels, H is 7.9 wide, a figure 6.1 and a space 3.1.
    EXPECT_EQ(CDrawContext::getStringWidth("H0 "), 8 + 6 + 3);
    EXPECT_EQ(CDrawContext::getStringWidth("\xc3\x86"), 11) << "one Latin-1 letter, not two bytes";
    // The euro sign lies outside Latin-1 and 0x01 is a control character; each measures as a
    // question mark.
    EXPECT_EQ(CDrawContext::getStringWidth("\xe2\x82\xac\x01"), CDrawContext::getStringWidth("??"));

    CBitmap target(40, 24);
    CDrawContext context(target);
    context.setFontColor(kRedCColor);
    context.drawString("HH", {10, 15});

    CRect ink{INT_MAX, INT_MAX, 0, 0};
    for (int index = 0; index < 40 * 24; ++index) {
        const int x = index % 40, y = index / 40;
        ASSERT_EQ(rgbAt(target, x, y) & 0xffff, 0U);
        // The threshold skips faint edge pixels. Rows come in ascending order, so the bottom is
        // just the latest one.
        if (rgbAt(target, x, y) > 0x400000)
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), y + 1};
    }
    // The letters are 8 high and their last row is 14, just above the baseline at 15. The second H
    // starts 8 to the right of the first, at 18.
    EXPECT_EQ(ink.top, 7);
    EXPECT_EQ(ink.bottom, 15);
    EXPECT_NEAR(ink.left, 11, 1);
    EXPECT_NEAR(ink.right, 25, 1);
}

} // namespace
} // namespace kelvanor::test
