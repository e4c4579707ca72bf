#pragma once

// Shared by the tests of the built library, which know it as any host does.

#include "host/Instance.h"
#include "host/commands/Sound.h"

#include <ostream>

namespace kelvanor::test {

inline constexpr AAX_Code kBankChunk = aaxCode("Kelv");

/// A band's gain at the default Scale.
constexpr double bandGain(double decibels)
{
    return 0.5 + decibels / 36;
}

constexpr double snapshot(int row)
{
    return row / 7.0;
}

/// One value in the plug-in's registry key, for as long as this lives. A library that is already loaded has
/// read its settings.
class RegistryValue {
public:
    RegistryValue(std::string_view name, std::string_view text);
    ~RegistryValue();
};

host::Bytes bytesOf(std::string_view text);
std::string readText(const std::filesystem::path& file);

/// Of one channel of an impulse response.
double decibelsAt(const host::Sound& response, int channel, double frequency);

/// Settles `instance`, and measures its first channel.
double measureGain(host::Instance& instance, double frequency);

} // namespace kelvanor::test

namespace kelvanor::host {

std::ostream& operator<<(std::ostream& stream, const Event& event);

}
