#pragma once

#include "platform/gui/CBitmap.h"

#include <array>
#include <string_view>

namespace kelvanor {

/// A font drawn beforehand, so that every system shows the same pixels: the Latin-1 codes from 32 up, in rows
/// of 16 cells, with the coverage in alpha. A cell's bottom row is no ink but a ruler, as many pixels long as
/// the glyph's advance. Without its resource, no glyph has ink or width. [any thread but the audio thread]
class GlyphAtlas {
public:
    struct Glyph {
        /// Its cell's top left in the atlas.
        CPoint cell;
        int advance = 0;
    };

    static constexpr int kFontHeight = 11;
    static constexpr int kCapitalHeight = 8;
    /// What of a cell may hold ink, measured from the pen on the baseline.
    static constexpr CRect kInk{-2, -11, 14, 4};

    /// The toolkit's one font, `kNormalFontSmall`.
    static const GlyphAtlas& normalFontSmall();

    const CBitmap& getBitmap() const { return bitmap; }
    /// For one UTF-8 character; a question mark stands in for any that the font lacks.
    const Glyph& glyphFor(std::string_view character) const;

private:
    static constexpr int kFirstCode = 32;

    explicit GlyphAtlas(int resourceId);

    CBitmap bitmap;
    std::array<Glyph, 256 - kFirstCode> glyphs;
};

} // namespace kelvanor
