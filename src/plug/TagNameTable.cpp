/*
 * Reads the macro's enumerator list into name and id pairs and searches them linearly in either
 * direction. The free functions share one constant table, which is built from the text of
 * KELVANOR_TAGS at the first call to any of them.
 */
#include "plug/TagNameTable.h"

#include "plug/Tags.h"

#include <algorithm>
#include <charconv>

// An argument next to # is not expanded, so a second macro has to expand KELVANOR_TAGS before this
// one quotes it. Both are variadic because the expanded list contains commas.
#define KELVANOR_QUOTE(...) #__VA_ARGS__
#define KELVANOR_TEXT_OF(...) KELVANOR_QUOTE(__VA_ARGS__)

namespace kelvanor {

TagNameTable TagNameTable::parse(std::string_view enumeration)
{
    TagNameTable table;
    int id = 0;
    for (auto start = enumeration.find_first_not_of(", "); start != std::string_view::npos;
         start = enumeration.find_first_not_of(", ")) {
        enumeration.remove_prefix(start);
        const std::string_view piece = enumeration.substr(0, enumeration.find(','));
        // A written value restarts the count, and id++ below goes on from it: "a=5, b" gives 5 and
        // 6. from_chars skips no blanks, so the digits must follow the = directly.
        if (const auto equals = piece.find('='); equals != std::string_view::npos)
            std::from_chars(piece.data() + equals + 1, piece.data() + piece.size(), id);
        table.entries.push_back({piece.substr(0, piece.find_first_of("= ")), id++});
        enumeration.remove_prefix(piece.size());
    }
    return table;
}

int TagNameTable::idFromName(std::string_view name) const
{
    const auto entry = std::ranges::find(entries, name, &Entry::name);
    return entry == entries.end() ? -1 : entry->id;
}

std::string_view TagNameTable::nameFromId(int id) const
{
    const auto entry = std::ranges::find(entries, id, &Entry::id);
    return entry == entries.end() ? std::string_view() : entry->name;
}

const TagNameTable& tagNameTable()
{
    static const TagNameTable table = TagNameTable::parse(KELVANOR_TEXT_OF(KELVANOR_TAGS));
    return table;
}

void registerTagNames()
{
    tagNameTable();
}

int tagIdFromName(std::string_view name)
{
    return tagNameTable().idFromName(name);
}

std::string_view tagNameFromId(int id)
{
    return tagNameTable().nameFromId(id);
}

std::string_view tagNameAt(int position)
{
    return tagNameTable().getEntries()[position].name;
}

int tagIdAt(int position)
{
    return tagNameTable().getEntries()[position].id;
}

} // namespace kelvanor
