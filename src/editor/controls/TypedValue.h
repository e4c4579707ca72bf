#pragma once

#include <string_view>

namespace kelvanor {

/// What the user meant by a text typed for a parameter.
struct TypedValue {
    enum class Kind {
        kIgnored, ///< The parameter stays as it is.
        kDefault, ///< It goes to its default.
        kNumber,
    };

    Kind kind = Kind::kIgnored;
    /// Finite, and in the unit that the user sees.
    float number = 0;
};

/// The number that `text` begins with; a "k" in it stands for the point and means thousands, as in "1k5".
/// Words and the empty text ask for the default.
TypedValue readTypedNumber(std::string_view text);

/// Whether values in this unit can be shown and typed as notes.
constexpr bool hasNoteNames(std::string_view unit)
{
    return unit == "Hz";
}

/// The frequency of the first note in `text`: a letter, perhaps "#", the octave, perhaps signed cents. "A4"
/// is 440 Hz.
TypedValue readTypedNote(std::string_view text);

} // namespace kelvanor
