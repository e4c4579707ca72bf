/*
 * Measures every glyph once, when the atlas is built, and then finds glyphs by the Latin-1 code
 * decoded from UTF-8.
 */
#include "platform/gui/GlyphAtlas.h"

#include "platform/gui/Blend.h"

#include <algorithm>

namespace kelvanor {
namespace {

constexpr int kNormalFontSmall = 100;
constexpr int kCellSize = 16;
constexpr int kCellsPerRow = 16;

/// 0 for a character beyond Latin-1, or a malformed one.
int latin1Code(std::string_view character)
{
    // The character must not be empty.
    const int lead = static_cast<unsigned char>(character.front());
    if (lead < 0x80)
        return lead;
    const bool isLatin1 = character.size() == 2 && (lead == 0xc2 || lead == 0xc3);
    // The bytes c3 a9 give 3 * 64 + 41 = 233.
    return isLatin1 ? (lead & 0x03) << 6 | (character.back() & 0x3f) : 0;
}

} // namespace

const GlyphAtlas& GlyphAtlas::normalFontSmall()
{
    static const GlyphAtlas atlas(kNormalFontSmall);
    return atlas;
}

GlyphAtlas::GlyphAtlas(int resourceId) : bitmap(resourceId)
{
    for (int index = 0; index < std::ssize(glyphs); ++index) {
        Glyph& glyph = glyphs[index];
        glyph.cell = {index % kCellsPerRow * kCellSize, index / kCellsPerRow * kCellSize};
        const CPoint rulerEnd = glyph.cell + CPoint{kCellSize - 1, kCellSize - 1};
        // A cell that the bitmap does not fully hold keeps an advance of 0.
        if (!bitmap.getBounds().contains(rulerEnd))
            continue;
        const auto ruler = bitmap.getRow(rulerEnd.y).subspan(glyph.cell.x, kCellSize);
        // Counts the fully opaque pixels wherever they stand in the row.
        glyph.advance = static_cast<int>(std::ranges::count(ruler, 255U, alphaOf));
    }
}

const GlyphAtlas::Glyph& GlyphAtlas::glyphFor(std::string_view character) const
{
    const int code = latin1Code(character);
    // Code 0 and the control codes below 32 both end at the question mark, index 31, so the index
    // stays within 0..223.
    return glyphs[(code < kFirstCode ? '?' : code) - kFirstCode];
}

} // namespace kelvanor
