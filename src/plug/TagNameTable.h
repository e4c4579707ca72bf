#pragma once

#include <string_view>
#include <vector>

namespace kelvanor {

/// The names of an enumeration's values, for the texts that refer to them: saved states and layouts.
class TagNameTable {
public:
    struct Entry {
        std::string_view name;
        int id = 0;
    };

    /// Reads enumerators as they are written in code: "a=5, b, c". The table keeps views into `enumeration`.
    static TagNameTable parse(std::string_view enumeration);

    /// Case counts. -1 when no entry has the name.
    int idFromName(std::string_view name) const;
    /// The first name with that value; empty when there is none.
    std::string_view nameFromId(int id) const;

    const std::vector<Entry>& getEntries() const { return entries; }

private:
    std::vector<Entry> entries;
};

/// The table of Tags.h. It is filled at its first use and never changes. [any thread but the audio thread]
const TagNameTable& tagNameTable();

/// Fills the table now, and not at its first use.
void registerTagNames();

int tagIdFromName(std::string_view name);
std::string_view tagNameFromId(int id);

/// `position` counts the entries in the order written, and must be below their number.
std::string_view tagNameAt(int position);
int tagIdAt(int position);

} // namespace kelvanor
