/*
 * Cuts a name at its NUL first, then limits its length in characters.
 */
#include "plug/PlugProgram.h"

#include "docs/TextCursor.h"
#include "platform/os/Utf8.h"

namespace kelvanor {

void PlugProgram::rename(std::string_view text)
{
    name = os::firstCharacters(beforeNul(text), kMaxNameLength);
}

} // namespace kelvanor
