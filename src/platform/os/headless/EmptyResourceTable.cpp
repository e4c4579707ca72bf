// Alone in its file, so that the linker takes it from the archive only for a module with no table of its own.

#include "platform/os/headless/ResourceTable.h"

namespace kelvanor::os::headless {

std::span<const Resource> resourceTable()
{
    return {};
}

} // namespace kelvanor::os::headless
