#pragma once

#include "editor/framework/Canvas.h"

#include <array>
#include <memory>
#include <string_view>

namespace kelvanor {

/// A small proportional pixel font, cut from one row of cells with light ink on black.
///
/// A strip 11 pixels high has cells of 9 x 11; any other has cells of 7 x 9. Text is looked up byte by byte,
/// and a character without a cell takes no room. Glyphs are clipped to the canvas.
class CBitmapFont {
public:
    /// The characters of the cells, from the left. A shorter strip lacks the last ones.
    static constexpr std::string_view kCharacters =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.%-,+#:/";

    /// Without a strip, every text measures 0 and draws nothing.
    explicit CBitmapFont(std::shared_ptr<const Canvas> glyphStrip);

    /// How far a space advances beyond the spacing that follows every character; 3 at first.
    void setSpaceWidth(int width) { spaceWidth = width; }

    /// Includes the spacing after the last character.
    int getStringWidth(std::string_view text) const;

    /// The longest beginning of `text` that is no wider than `width`.
    std::string_view fit(std::string_view text, int width) const;

    /// (`x`, `y`) is the top left corner of the cell. Both answer how far they advanced.
    int drawChar(Canvas& target, int x, int y, char character, Rgb colour = kWhiteRgb, float alpha = 1) const;
    int drawString(Canvas& target, int x, int y, std::string_view text, Rgb colour = kWhiteRgb,
                   float alpha = 1) const;

private:
    struct Glyph {
        int left = 0;
        int width = 0; ///< Up to the last inked column; 0 for a character without a cell.
    };

    void measureGlyphWidths();
    const Glyph& glyphOf(char character) const { return glyphs[static_cast<unsigned char>(character)]; }
    int advanceOf(char character) const;

    std::shared_ptr<const Canvas> strip;
    std::array<Glyph, 256> glyphs{};
    int glyphCount = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int spacing = 0;
    int spaceWidth = 3;
};

} // namespace kelvanor
