/*
 * Cuts a strip of cells into glyphs of their own widths, then measures and paints text with them.
 * The constructor picks the cell size from the strip's height and fills the glyph table.
 * Measuring, fitting and drawing share one advance per character, so a drawn text moves on exactly
 * as far as it measured. Without a strip all widths stay 0, and the strip is never read.
 */
#include "editor/framework/CBitmapFont.h"

#include "editor/framework/Blending.h"

#include <algorithm>
#include <utility>

namespace kelvanor {
namespace {

struct Metrics {
    int cellWidth;
    int cellHeight;
    int spacing;
};

constexpr Metrics kSmall{7, 9, 1};
constexpr Metrics kLarge{9, 11, 2};

/// Each channel is covered by the same channel of the ink.
void blendInk(std::uint32_t& pixel, Rgb ink, Rgb colour, float alpha)
{
    if (ink == kBlackRgb)
        return;
    // An ink level of 128 at alpha 1, from 0 towards 200, gives 100.39, which is stored as 100.
    const auto mix = [perLevel = alpha / 255](float old, float wanted, float level) {
        return toByte(old + (wanted - old) * (level * perLevel));
    };
    const Rgb old = colourOf(pixel);
    setColour(pixel, {mix(old.red, colour.red, ink.red), mix(old.green, colour.green, ink.green),
                      mix(old.blue, colour.blue, ink.blue)});
}

} // namespace

CBitmapFont::CBitmapFont(std::shared_ptr<const Canvas> glyphStrip) : strip(std::move(glyphStrip))
{
    if (!strip)
        return;

    const Metrics& metrics = strip->height() == kLarge.cellHeight ? kLarge : kSmall;
    cellWidth = metrics.cellWidth;
    // A strip lower than 9 pixels keeps its own height, so that no row past its end is read.
    cellHeight = std::min(metrics.cellHeight, strip->height());
    spacing = metrics.spacing;
    // Whole cells only: a strip 100 pixels wide with cells of 7 has 14 glyphs, up to the character
    // D.
    glyphCount = std::min(strip->width() / cellWidth, static_cast<int>(kCharacters.size()));
    measureGlyphWidths();
}

void CBitmapFont::measureGlyphWidths()
{
    const auto isInked = [this](int column) {
        for (int y = 0; y < cellHeight; ++y)
            if (colourOf(strip->row(y)[column]).blue != 0)
                return true;
        return false;
    };

    for (int cell = 0; cell < glyphCount; ++cell) {
        Glyph glyph{cell * cellWidth, cellWidth};
        // Stops at 1, because a width of 0 means that the character has no cell.
        while (glyph.width > 1 && !isInked(glyph.left + glyph.width - 1))
            --glyph.width;
        glyphs[static_cast<unsigned char>(kCharacters[cell])] = glyph;
    }
}

int CBitmapFont::advanceOf(char character) const
{
    // The space is not among `kCharacters`, so it has no glyph to take a width from.
    if (character == ' ' && glyphCount > 0)
        return spaceWidth + spacing;
    const int width = glyphOf(character).width;
    return width > 0 ? width + spacing : 0;
}

int CBitmapFont::getStringWidth(std::string_view text) const
{
    int width = 0;
    for (const char character : text)
        width += advanceOf(character);
    return width;
}

std::string_view CBitmapFont::fit(std::string_view text, int width) const
{
    for (int used = getStringWidth(text); used > width && !text.empty(); text.remove_suffix(1))
        used -= advanceOf(text.back());
    return text;
}

int CBitmapFont::drawChar(Canvas& target, int x, int y, char character, Rgb colour, float alpha) const
{
    const Glyph& glyph = glyphOf(character);
    // Tested before the subtractions below, which would overflow for a far negative `x` or `y`.
    if (x > -glyph.width && y > -cellHeight) {
        const int endColumn = std::min(glyph.width, target.width() - x);
        const int endRow = std::min(cellHeight, target.height() - y);
        const float opacity = confine(alpha, 0.0f, 1.0f);
        for (int row = std::max(0, -y); row < endRow; ++row)
            for (int column = std::max(0, -x); column < endColumn; ++column)
                blendInk(target.row(y + row)[x + column], colourOf(strip->row(row)[glyph.left + column]),
                         colour, opacity);
    }
    return advanceOf(character);
}

int CBitmapFont::drawString(Canvas& target, int x, int y, std::string_view text, Rgb colour,
                            float alpha) const
{
    int advance = 0;
    for (const char character : text) {
        // Compares without forming `x + advance`, which could overflow. Characters past the right
        // edge are not drawn but still count in the result.
        const bool beyondEdge = x >= target.width() - advance;
        advance +=
            beyondEdge ? advanceOf(character) : drawChar(target, x + advance, y, character, colour, alpha);
    }
    return advance;
}

} // namespace kelvanor
