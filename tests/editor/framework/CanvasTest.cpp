/*
 * Checks drawing on pixel memory: lines, points, copies, colours and a bitmap font. Sheet owns the
 * pixels that a Canvas draws on, and its sketch turns them into a string that a test can hold
 * against a picture. Thick and thin lines are compared with slow references worked out here, by
 * area and by stepping, over random but repeatable positions. The last test throws extreme numbers
 * at the drawing calls and looks at the alpha byte, which drawing must leave alone.
 */
#include "editor/framework/Canvas.h"
#include "editor/framework/CBitmapFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kelvanor::test {
namespace {

constexpr std::uint32_t kGround = 0x5A000000; // Black, under an alpha that nothing may touch.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

/// A canvas on memory of exactly its size, so that AddressSanitizer sees any step outside.
struct Sheet : Canvas {
    Sheet(int width, int height, std::uint32_t ground = kGround) : pixels(width * height, ground)
    {
        // The base is constructed before pixels exists, so the canvas part can be pointed at the
        // memory only here in the body.
        Canvas::operator=({pixels.data(), width, height});
    }
    Sheet(const Sheet&) = delete;

    std::uint32_t colour(int x, int y) const { return row(y)[x] & 0xFFFFFF; }
    int blue(int x, int y) const { return static_cast<int>(row(y)[x] & 0xFF); }

    /// The blue channel: '.' for 0, '#' for 255, '+' between, and '/' between rows.
    std::string sketch() const
    {
        std::string text;
        for (int y = 0; y < height(); ++y) {
            text += y > 0 ? "/" : "";
            for (int x = 0; x < width(); ++x)
                text += blue(x, y) == 0 ? '.' : blue(x, y) == 255 ? '#' : '+';
        }
        return text;
    }

    std::vector<std::uint32_t> pixels;
};

/// The area of a pixel inside a stroke, found by cutting the pixel's square with the stroke's four sides.
double coverageByCutting(int column, int row, Position from, Position to, double width)
{
    struct Point {
        double along, across;
    };
    const double dx = double{to.x} - from.x, dy = double{to.y} - from.y, length = std::hypot(dx, dy);
    std::vector<Point> shape;
    // The corners go round the square in order, because the cutting and the area below both take
    // neighbours in the list as the ends of a side.
    for (const auto& [right, down] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
        const double x = column + right - double{from.x}, y = row + down - double{from.y};
        // Turns each corner into the stroke's own axes: the distance along it from its start, and
        // the distance to one side. A stroke of length 0 would divide by zero here, so from and to
        // must differ.
        shape.push_back({(x * dx + y * dy) / length, (y * dx - x * dy) / length});
    }

    // Cuts the shape along one straight line: corners with inside at 0 or more stay, and a side
    // that changes sign gets a new corner where it crosses. With 1 at a and -3 at b, t is 1 / 4, a
    // quarter of the way to b.
    const auto keepWhere = [&shape](auto inside) {
        std::vector<Point> kept;
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const Point a = shape[i], b = shape[(i + 1) % shape.size()];
            if (inside(a) >= 0)
                kept.push_back(a);
            if (const double t = inside(a) / (inside(a) - inside(b)); inside(a) * inside(b) < 0)
                kept.push_back({std::lerp(a.along, b.along, t), std::lerp(a.across, b.across, t)});
        }
        shape = kept;
    };
    keepWhere([](Point p) { return p.along; });
    keepWhere([=](Point p) { return length - p.along; });
    keepWhere([=](Point p) { return width / 2 + p.across; });
    keepWhere([=](Point p) { return width / 2 - p.across; });

    double area = 0;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const Point a = shape[i], b = shape[(i + 1) % shape.size()];
        area += (a.along - b.along) * (a.across + b.across) / 2;
    }
    return std::abs(area);
}

TEST(ThickLines, BlendEachPixelByTheAreaCovered)
{
    constexpr int kWidth = 20, kHeight = 16;
    std::mt19937 random(1);
    const auto between = [&](float low, float high) {
        return std::uniform_real_distribution(low, high)(random);
    };

    for (int trial = 0; trial < 900; ++trial) {
        const Position from{between(-4, kWidth + 4), between(-4, kHeight + 4)};
        // The reaches repeat every 4 trials and the scales every 7, so all 28 pairings come up
        // within 28 trials. A scale of 0 gives an exact bar, and 1e-4 a line that is just off one.
        const float reach = std::array{1.5f, 6.0f, 30.0f, 1e4f}[trial % 4];
        const float xScale = std::array{1.0f, 1.0f, 1.0f, 0.0f, 1e-4f, 1.0f, 1.0f}[trial % 7];
        const float yScale = std::array{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1e-4f}[trial % 7];
        const Position to{from.x + between(-reach, reach) * xScale, from.y + between(-reach, reach) * yScale};
        const Stroke stroke{between(0.2f, 6), {250, 0, 255}, trial % 3 ? 1 : between(0, 1)};

        Sheet sheet(kWidth, kHeight, 0x5A10F000);
        sheet.drawThickLine(from, to, stroke);

        const bool isBar = from.x == to.x || from.y == to.y; // Bars may leave the last column out.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth - isBar; ++x) {
                const double share = coverageByCutting(x, y, from, to, stroke.width) * stroke.alpha;
                // Channels are stored rounded down, so half a step is added before comparing: an
                // exact 100.7 is stored as 100, and 100.5 is within the 0.51 allowed.
                for (const auto& [shift, old, wanted] :
                     {std::array{16, 0x10, 250}, {8, 0xF0, 0}, {0, 0, 255}})
                    ASSERT_NEAR(((sheet.row(y)[x] >> shift) & 0xFF) + 0.5, std::lerp(old, wanted, share),
                                0.51)
                        << "trial " << trial << " at " << x << ", " << y;
            }
    }
}

TEST(ThickLines, KeepTheirEdgeRules)
{
    // With the default stroke, a bar centred on x = 2 covers half of columns 1 and 2, and one on x
    // = 2.5 fills column 2. An infinite end still draws when the line is a bar, but a slanted line
    // to infinity, or a bar to NaN, leaves the sheet untouched.
    const struct {
        Position from, to;
        const char* picture;
    } cases[] = {
        {{2, 0}, {2, 2}, ".++../.++../....."},
        {{2.5, 3}, {2.5, 1}, "...../..#../..#.."},
        {{1, 0.5}, {3, 0.5}, ".##../...../....."}, // Two columns, both painted.
        {{4.5, 0}, {4.5, 3}, "...../...../....."}, // Never the last column,
        {{2, 1.5}, {9, 1.5}, "...../..##./....."}, // nor on the way out,
        {{2, 1.5}, {5, 1.5}, "...../..###/....."}, // but for a bar that ends there.
        {{0.5, -kInfinity}, {0.5, 1e30f}, "#..../#..../#...."},
        {{-1e9, 1.5}, {1e9, 1.5}, "...../####./....."},
        {{-1e9, -1e9}, {1e9, 1e9}, "++.../+++../.+++."},
        {{0.5, 0}, {0.5, kNaN}, "...../...../....."},
        {{0, 0}, {3, kInfinity}, "...../...../....."},
    };
    for (const auto& [from, to, picture] : cases) {
        Sheet sheet(5, 3);
        sheet.drawThickLine(from, to, {});
        EXPECT_EQ(sheet.sketch(), picture);
    }

    Sheet halves(4, 1, 0x00FF00);
    halves.drawThickVerticalLine(1, 0, 1, {1, {0, 0, 255}, 1});
    EXPECT_EQ(halves.colour(0, 0), 0x007F7Fu) << "rising and falling channels both round down";
}

TEST(ThinLines, AreBresenhamsFromEitherEndAndFromOutside)
{
    std::mt19937 random(2);
    std::uniform_int_distribution place(-25, 35);
    for (int trial = 0; trial < 500; ++trial) {
        int x1 = place(random), y1 = place(random), x2 = place(random), y2 = place(random);
        Sheet drawn(12, 9), stepped(12, 9);
        drawn.drawLine(x1, y1, x2, y2, {1, 2, 3});

        // The reference swaps the axes so that x is the longer way, then the ends so that x grows.
        // Whichever end the call began with, the same pixels follow.
        const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
        if (steep)
            std::swap(x1, y1), std::swap(x2, y2);
        if (x1 > x2)
            std::swap(x1, x2), std::swap(y1, y2);
        for (int x = x1, y = y1, error = (x2 - x1) / 2; x <= x2; ++x) {
            // Steps outside the sheet are skipped but still counted in error and y, so a line that
            // enters from outside has the same pixels as it would on a larger sheet.
            if (const int c = steep ? y : x, r = steep ? x : y; c >= 0 && c < 12 && r >= 0 && r < 9)
                stepped.row(r)[c] = kGround | 0x010203;
            if ((error -= std::abs(y2 - y1)) < 0)
                y += y1 < y2 ? 1 : -1, error += x2 - x1;
        }
        ASSERT_EQ(drawn.pixels, stepped.pixels) << "trial " << trial;
    }

    Sheet sheet(3, 3);
    sheet.drawLine(INT_MAX, INT_MAX, INT_MIN, INT_MIN, kWhiteRgb);
    EXPECT_EQ(sheet.sketch(), "#../.#./..#");
}

TEST(Points, SpreadCoverAndGlow)
{
    Sheet sheet(4, 4);
    // The light is shared among four pixels by nearness: 0.75 * 0.5 * 200 is 75 for the left pair,
    // and 0.25 * 0.5 * 200 is 25 for the right.
    sheet.plotPoint({0.25, 0.5}, {0, 0, 200}, Canvas::kCovering);
    EXPECT_EQ((std::array{sheet.blue(0, 0), sheet.blue(1, 0), sheet.blue(0, 1), sheet.blue(1, 1)}),
              (std::array{75, 25, 75, 25}));

    // The first two points add nothing, the one in the last column included, but the one far below
    // is brought up to row 2, the last with another row under it.
    sheet.plotPoint({3, 0}, kWhiteRgb, Canvas::kCovering);
    sheet.plotPoint({-0.5, 2}, kWhiteRgb, Canvas::kCovering);
    sheet.plotPoint({2, 99}, kWhiteRgb, Canvas::kCovering);
    EXPECT_EQ(sheet.sketch(), "++../++../..#./....");

    Sheet grey(2, 2, 0x808080);
    // A cover of 255 replaces red's 0x80 by 10. With a cover of 0, green adds up to 0x8A, and
    // blue's 128 + 200 stops at 255.
    grey.plotPoint({0, 0}, {10, 10, 200}, {255, 0, 0});
    EXPECT_EQ(grey.colour(0, 0), 0x0A8AFFu) << "red is covered, green and blue gain light";
}

TEST(SoftLines, ReachTheCanvasFromAnyDistance)
{
    Sheet dot(3, 3);
    dot.drawSoftLine({0, 0}, {0, 0});
    EXPECT_EQ(dot.colour(0, 0), 0x112836u);
    EXPECT_EQ(dot.sketch(), "+../.../...");

    Sheet far(5, 4);
    far.drawSoftLine({-1e30f, 3}, {1e30f, 3});
    EXPECT_EQ(far.sketch(), "...../...../+++++/.....");
}

TEST(Copies, TakeWholePixelsWhereTheSourceHasThem)
{
    Sheet source(2, 2, 0x11223344), target(4, 3);
    source.row(1)[0] = 0xFF;
    // The offset is the source position that falls on the target's corner: at -1, target column 1
    // gets source column 0, and columns 0 and 3, which have no source, stay as they were.
    target.copyFrom(source, -1, 0);
    EXPECT_EQ(target.sketch(), ".++./.#+./....");
    EXPECT_EQ(target.row(0)[1], 0x11223344u);
}

TEST(Colours, GoRoundTheHueCircle)
{
    const Rgb expected[] = {{255, 0, 0}, {255, 127, 0}, {255, 255, 0}, {127, 255, 0},
                            {0, 255, 0}, {0, 255, 127}, {0, 255, 255}, {0, 127, 255},
                            {0, 0, 255}, {127, 0, 255}, {255, 0, 255}, {255, 0, 127}};
    for (int band = 0; band < 12; ++band)
        EXPECT_EQ(bandColor(band), expected[band]) << band;
    EXPECT_EQ(hsvToColor(200, 0, 1), kWhiteRgb);
    EXPECT_EQ(hsvToColor(120, 0.5, 0.5), (Rgb{63, 127, 63}));
    EXPECT_EQ(hsvToColor(-30, 1, 1), (Rgb{255, 0, 127}));
}

/// 68 cells, of which "1" has ink in its second column, "a" in its fifth and "#" in its last.
std::shared_ptr<Sheet> makeStrip(int cellWidth, int height)
{
    auto strip = std::make_shared<Sheet>(68 * cellWidth, height);
    strip->row(0)[1 * cellWidth + 1] = 0xFFFFFF;
    strip->row(height - 1)[36 * cellWidth + 4] = 0xFF00FF;
    strip->row(0)[68 * cellWidth - 1] = 0xFFFFFF;
    return strip;
}

TEST(BitmapFont, MeasuresUpToTheLastInk)
{
    CBitmapFont font(makeStrip(7, 9));
    // At 7 columns a cell, a glyph takes the columns up to its last ink and a gap of one: "1" is 2
    // + 1 and the space 4 in all, so "1 1" is 3 + 4 + 3. The colon and the two bytes of the
    // accented letter add nothing, which leaves 6 + 8.
    for (const auto& [text, width] : {std::pair{"", 0}, {"1 1", 10}, {"a:\xC3\xA9#", 14}, {"Z", 2}}) {
        Sheet sheet(3, 3);
        EXPECT_EQ(font.getStringWidth(text), width) << text;
        EXPECT_EQ(font.drawString(sheet, 0, 0, text), width) << text;
    }
    EXPECT_EQ(font.fit("aa1a", 15), "aa1");
    EXPECT_EQ(font.fit("a", 5), "");
    font.setSpaceWidth(0);
    EXPECT_EQ(font.getStringWidth("1 1"), 7);

    EXPECT_EQ(CBitmapFont(makeStrip(9, 11)).getStringWidth("# 1"), 11 + 5 + 4);
    EXPECT_EQ(CBitmapFont(nullptr).getStringWidth("a 1"), 0);
    EXPECT_EQ(CBitmapFont(std::make_shared<Canvas>()).getStringWidth("a 1"), 0);
}

TEST(BitmapFont, BlendsByChannelAndNeverWrapsAround)
{
    const CBitmapFont font(makeStrip(7, 9));
    Sheet sheet(12, 9);
    font.drawString(sheet, 0, 0, "1a", {255, 200, 100});
    font.drawChar(sheet, 9, 0, '1', kWhiteRgb, 0.5);
    EXPECT_EQ(sheet.colour(1, 0), 0xFFC864u);
    EXPECT_EQ(sheet.colour(7, 8), 0xFF0064u);
    EXPECT_EQ(sheet.colour(10, 0), 0x7F7F7Fu);

    Sheet narrow(5, 3);
    // The glyphs begin at -4, -1, 2, 5 and 8 with ink one column on, so just columns 0 and 3 are
    // on the sheet. The rest must not turn up in the rows above or below.
    font.drawString(narrow, -4, 1, "11111");
    font.drawChar(narrow, -3, -6, 'a');
    EXPECT_EQ(narrow.sketch(), "...../#..#./.#...");
}

/// A call that walked to its far end instead of being clipped would keep this test from ever finishing.
TEST(Canvas, SurvivesHostileCalls)
{
    constexpr float kLargest = std::numeric_limits<float>::max();
    constexpr std::array kFloats{kNaN,  kInfinity, -kInfinity, kLargest, -kLargest,
                                 1e20f, -3e9f,     3e9f,       1e-40f,   0.0f};
    constexpr std::array kInts{INT_MIN, INT_MAX, INT_MIN + 3, INT_MAX - 3, -70000, 70000};
    std::mt19937 random(3);
    // About one number in four is an extreme; the others stay between -10 and 29.75, near enough
    // to the sheet that many calls do paint.
    const auto real = [&] {
        return random() % 4 ? static_cast<float>(random() % 160) / 4 - 10
                            : kFloats[random() % kFloats.size()];
    };
    const auto whole = [&] {
        return random() % 4 ? static_cast<int>(random() % 40) - 10 : kInts[random() % kInts.size()];
    };
    const CBitmapFont fonts[] = {CBitmapFont(makeStrip(7, 9)), CBitmapFont(makeStrip(7, 2)),
                                 CBitmapFont(nullptr)};
    const Sheet source(7, 5);

    for (const auto& [width, height] : {std::pair{0, 0}, {1, 1}, {2, 1}, {1, 9}, {2, 2}, {19, 13}}) {
        Sheet sheet(width, height);
        for (int call = 0; call < 5000; ++call) {
            const Stroke stroke{real(), hsvToColor(real(), real(), real()), real()};
            sheet.plotPoint({real(), real()}, stroke.colour, Canvas::kGlowing);
            sheet.drawSoftLine({real(), real()}, {real(), real()});
            sheet.drawLine(whole(), whole(), whole(), whole(), stroke.colour);
            sheet.drawThickVerticalLine(real(), real(), real(), stroke);
            sheet.drawThickHorizontalLine(real(), real(), real(), stroke);
            sheet.drawThickLine({real(), real()}, {real(), real()}, stroke);
            fonts[call % 3].drawString(sheet, whole(), whole(), "a1 #\xFF", stroke.colour, real());
            ASSERT_TRUE(
                std::ranges::all_of(sheet.pixels, [](auto pixel) { return (pixel ^ kGround) >> 24 == 0; }));
            sheet.copyFrom(source, whole(), whole());
        }
    }
}

} // namespace
} // namespace kelvanor::test
