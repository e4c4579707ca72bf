#pragma once

#include <optional>
#include <string_view>

namespace kelvanor {

constexpr std::string_view kDecimalDigits = "0123456789";

/// What the readers have yet to read. No operation can move past the end.
class TextCursor {
public:
    explicit TextCursor(std::string_view source) : text(source) {}

    std::string_view rest() const { return text; }
    bool atEnd() const { return text.empty(); }

    /// NUL beyond the end.
    char peek(std::size_t ahead = 0) const { return ahead < text.size() ? text[ahead] : '\0'; }
    bool isAtOneOf(std::string_view set) const { return !atEnd() && set.find(peek()) != set.npos; }

    std::string_view take(std::size_t count)
    {
        const std::string_view taken = text.substr(0, count);
        text.remove_prefix(taken.size());
        return taken;
    }

    std::string_view takeWhile(std::string_view set) { return take(text.find_first_not_of(set)); }
    std::string_view takeUntil(std::string_view set) { return take(text.find_first_of(set)); }

    /// Moves past the next `terminator` and answers the text before it. Without one it moves to the end.
    std::optional<std::string_view> takeThrough(std::string_view terminator)
    {
        const std::string_view taken = take(text.find(terminator));
        return skip(terminator) ? std::optional(taken) : std::nullopt;
    }

    bool skip(std::string_view word) { return text.starts_with(word) && !take(word.size()).empty(); }
    bool skipOneOf(std::string_view set) { return isAtOneOf(set) && !take(1).empty(); }

private:
    std::string_view text;
};

/// `text` up to its first NUL.
inline std::string_view beforeNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

} // namespace kelvanor
