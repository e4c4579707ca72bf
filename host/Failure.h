#pragma once

#include "platform/os/Files.h"
#include "platform/protocol/Types.h"

#include <stdexcept>
#include <string>

namespace kelvanor::host {

/// Everything that can go wrong in the host, as one line for its user.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    Failure(const std::filesystem::path& file, const std::string& problem)
        : std::runtime_error(os::utf8FromPath(file) + ": " + problem)
    {}
};

/// `request` completes "the plug-in would not ...".
inline void require(AAX_Result result, const char* request)
{
    if (result != AAX_Result::kSuccess)
        throw Failure(std::string("the plug-in would not ") + request + " (result " +
                      std::to_string(static_cast<int>(result)) + ")");
}

} // namespace kelvanor::host
