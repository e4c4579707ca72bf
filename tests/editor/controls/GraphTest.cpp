/*
 * Supplies what the graph and meter tests share: changing settings and the sample rate, working
 * out where a value should be drawn, and reading text back from a picture. Expected places are
 * computed here from the graph's limits, so a fault in its own mapping cannot hide itself. `at`
 * adds the frame's offset and clamps to the graph, so values outside it land on the edge.
 */
#include "editor/controls/GraphTest.h"

#include "editor/framework/BitmapCache.h"

#include <algorithm>
#include <cmath>

namespace kelvanor::test {

void GraphTest::prefer(std::string_view setting, std::string_view label)
{
    choose(setting, label);
    plug.applySettings();
}

void GraphTest::changeSampleRate(float rate)
{
    plug.setSampleRate(rate);
    plug.resume();
}

double GraphTest::xOf(double hz) const
{
    return width * std::log2(hz / axes.fmin()) / std::log2(axes.fmax() / axes.fmin());
}

double GraphTest::yOf(double decibels) const
{
    return height / 2.0 * (1 - decibels / axes.range());
}

CPoint GraphTest::at(double hz, double decibels)
{
    idle();
    return area.topLeft() + CPoint{std::clamp(static_cast<int>(xOf(hz)), 0, width - 1),
                                   std::clamp(static_cast<int>(yOf(decibels)), 0, height - 1)};
}

std::optional<CPoint> GraphTest::findText(const Picture& picture, std::string_view text, std::uint32_t colour)
{
    const CBitmapFont font(getCachedBitmap(101));
    CDIB sample(font.getStringWidth(text), 7);
    font.drawString(sample, 0, 0, text);

    // Pixels that a glyph covers in part could be any colour.
    const auto matchesAt = [&](CPoint corner) {
        for (int y = 0; y < sample.height(); ++y) {
            for (int x = 0; x < sample.width(); ++x) {
                const std::uint32_t ink = sample.row(y)[x] & 0xFF;
                // The match works both ways: inked pixels must have the colour and blank ones must
                // not, so a solid patch of that colour is not taken for text.
                if ((ink == 0 || ink == 0xFF) && (picture.at(corner + CPoint{x, y}) == colour) != (ink != 0))
                    return false;
            }
        }
        return true;
    };
    for (int y = 0; y + sample.height() <= picture.size.height; ++y)
        for (int x = 0; x + sample.width() <= picture.size.width; ++x)
            if (matchesAt({x, y}))
                return CPoint{x, y};
    return std::nullopt;
}

} // namespace kelvanor::test
