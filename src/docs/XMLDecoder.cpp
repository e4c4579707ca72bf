/*
 * Replaces the references in XML texts and checks new entities for circles. Text is read from the
 * front: a character reference goes straight to the result, while an entity's replacement is put
 * back before the unread text, so that references inside it are resolved in turn. Both jobs pay
 * for replacements through spend(). Once that refuses, they take up no more of them, and callers
 * have to ask isExhausted().
 */
#include "docs/XMLDecoder.h"

#include "docs/TextCursor.h"
#include "docs/Unicode.h"

#include <charconv>
#include <cstdint>
#include <set>
#include <utility>

namespace kelvanor {
namespace {

/// Text that is read from the front, where a replacement can be put without moving all that follows.
class PendingText {
public:
    explicit PendingText(std::string text) : buffer(std::move(text)) {}

    std::string_view view() const { return std::string_view(buffer).substr(start); }
    void drop(std::size_t count) { start += count; }

    // Makes room for more than the buffer's own length at a time, which keeps repeated calls
    // cheap. `text` must not point into the buffer, and views taken earlier become invalid.
    void prepend(std::string_view text)
    {
        if (start < text.size()) {
            const std::size_t room = text.size() + buffer.size();
            buffer.insert(0, room, '\0');
            start += room;
        }
        start -= text.size();
        text.copy(buffer.data() + start, text.size());
    }

private:
    std::string buffer;
    std::size_t start = 0;
};

struct CharacterReference {
    char32_t code;
    std::size_t length;
};

std::optional<CharacterReference> readCharacterReference(std::string_view text)
{
    TextCursor cursor(text);
    if (!cursor.skip("&#"))
        return std::nullopt;
    const int base = cursor.skip("x") ? 16 : 10;
    const std::string_view digits = cursor.rest();
    std::uint32_t code = 0; // and still 0 after an overflow
    cursor.take(std::from_chars(digits.data(), digits.data() + digits.size(), code, base).ptr -
                digits.data());
    // Missing digits and an overflow both leave 0 and are refused like "&#0;", so such text stays
    // as written. "&#65;" gives code 65 and length 5.
    if (code == 0 || code > kMaxEncodableCode || !cursor.skip(";"))
        return std::nullopt;
    return CharacterReference{code, text.size() - cursor.rest().size()};
}

/// The name, with its ";", in the reference that `text` starts with; empty when there is none.
std::string_view referencedName(std::string_view text, char sigil)
{
    if (!text.starts_with(sigil))
        return {};
    const char stops[] = {';', sigil};
    // Another sigil ends the search, so in "&a&b;" the first "&" is plain text. Entity names end
    // in ";", so the empty result matches none of them.
    const std::size_t end = text.find_first_of(stops, 1, std::size(stops));
    return end != text.npos && text[end] == ';' ? text.substr(1, end) : std::string_view();
}

std::string normaliseLineEnds(std::string_view text)
{
    TextCursor cursor(text);
    std::string result(cursor.takeUntil("\r"));
    while (cursor.skip("\r")) {
        cursor.skip("\n");
        result.append("\n").append(cursor.takeUntil("\r"));
    }
    return result;
}

std::string collapseBlanks(std::string_view text)
{
    std::string result;
    TextCursor cursor(text);
    for (cursor.takeWhile(" "); !cursor.atEnd(); cursor.takeWhile(" "))
        result.append(result.empty() ? "" : " ").append(cursor.takeUntil(" "));
    return result;
}

} // namespace

std::string XMLDecoder::decodeXMLText(std::string_view text, const XMLEntities& entities, XMLTextMode mode)
{
    if (mode == XMLTextMode::kSection)
        return normaliseLineEnds(text);

    // In an entity's value only "%" references are replaced now; "&" references stay until the
    // entity is used.
    const char sigil = mode == XMLTextMode::kEntityValue ? '%' : '&';
    const bool isAttribute = mode == XMLTextMode::kCDataAttribute || mode == XMLTextMode::kTokensAttribute;
    std::string decoded;
    // Line ends are settled before decoding, so a carriage return written as "&#13;" survives.
    PendingText pending(normaliseLineEnds(text));
    for (std::string_view rest = pending.view(); !rest.empty(); rest = pending.view()) {
        if (const auto reference = readCharacterReference(rest)) {
            appendUTF8(decoded, reference->code);
            pending.drop(reference->length);
        } else if (const auto entity = entities.find(referencedName(rest, sigil)); entity != entities.end()) {
            const auto& [name, replacement] = *entity;
            if (!spend(replacement.size()))
                break;
            pending.drop(1 + name.size());
            pending.prepend(replacement);
        } else {
            // White space from a replacement text also becomes a blank here, but a newline written
            // as "&#10;" took the first branch and stays.
            decoded += isAttribute && TextCursor(rest).isAtOneOf(kXMLWhitespace) ? ' ' : rest.front();
            pending.drop(1);
        }
    }
    return mode == XMLTextMode::kTokensAttribute ? collapseBlanks(decoded) : decoded;
}

bool XMLDecoder::checkXMLEntity(std::string_view name, std::string_view value, const XMLEntities& entities,
                                char sigil)
{
    // Reading each entity once keeps shared ones from being charged again. The views stay valid
    // because the map does not change during the walk.
    std::set<std::string_view> seen;
    std::vector<std::string_view> unread = {value};
    while (!unread.empty()) {
        const std::string_view text = unread.back();
        unread.pop_back();
        for (std::size_t at = text.find(sigil); at != text.npos; at = text.find(sigil, at + 1)) {
            const std::string_view referenced = referencedName(text.substr(at), sigil);
            // If "b;" already stands for "&a;", declaring "a;" as "&b;" reads that text next and
            // arrives here with "a;".
            if (referenced == name)
                return false;
            const auto entity = entities.find(referenced);
            if (entity != entities.end() && seen.insert(referenced).second && spend(entity->second.size()))
                unread.emplace_back(entity->second);
        }
    }
    return true;
}

bool XMLDecoder::spend(std::size_t bytes)
{
    // One refusal holds for good, even if a later, smaller text would fit. Testing first keeps the
    // subtraction from wrapping.
    exhausted = exhausted || bytes > allowance;
    if (!exhausted)
        allowance -= bytes;
    return !exhausted;
}

} // namespace kelvanor
