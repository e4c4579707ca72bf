/*
 * Holds what the tests of the built library share: settings in the registry, file and byte
 * helpers, and a way to measure gain. The gain is measured from outside, by rendering an impulse
 * and working out the response at one frequency. The registry key is also removed once before the
 * first test, so settings left by another program do not count.
 */
#include "system/Hosting.h"

#include "platform/os/Registry.h"

#include <gtest/gtest.h>

#include <complex>
#include <fstream>
#include <numbers>

namespace kelvanor::test {

namespace {

constexpr std::string_view kRegistryKey = R"(SOFTWARE\Tarnwick\Kelvanor)";

/// Under Wine the registry outlasts a program, so another may have left its settings there.
[[maybe_unused]] const bool kStartsClean = [] {
    struct CleanRegistry : testing::Environment {
        void SetUp() override { os::removeRegistryKey(kRegistryKey); }
    };
    // Has to happen before the tests are run, hence from the initialiser of a static. GoogleTest
    // takes ownership of the environment, which is why the pointer is released to it.
    return testing::AddGlobalTestEnvironment(std::make_unique<CleanRegistry>().release()) != nullptr;
}();

} // namespace

RegistryValue::RegistryValue(std::string_view name, std::string_view text)
{
    EXPECT_TRUE(os::writeRegistryText(kRegistryKey, name, text));
}

RegistryValue::~RegistryValue()
{
    // Removes the whole key and not just this value, so of two that live at once, the first to go
    // takes both values.
    os::removeRegistryKey(kRegistryKey);
}

host::Bytes bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

std::string readText(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    // A file that cannot be opened gives an empty text, not an error.
    return {std::istreambuf_iterator<char>(stream), {}};
}

double decibelsAt(const host::Sound& response, int channel, double frequency)
{
    // One term of a Fourier transform: a lone 1 at any frame gives 0 dB, a lone 2 about 6 dB, and
    // silence minus infinity.
    const double step = -2 * std::numbers::pi * frequency / response.format().sampleRate;
    std::complex<double> sum;
    for (int frame = 0; frame < response.format().frames; ++frame)
        sum += double{response.channel(channel)[frame]} * std::polar(1.0, step * frame);
    return 20 * std::log10(std::abs(sum));
}

double measureGain(host::Instance& instance, double frequency)
{
    instance.settle();
    // The latency is added so that 16384 frames of the response remain after the delay. The delay
    // itself turns only the phase, which decibelsAt ignores.
    const int frames = 16384 + instance.latency();
    host::Sound sound(
        {static_cast<int>(instance.context().transport.sampleRate), instance.channels(), frames});
    sound.channel(0)[0] = 1;
    instance.render(sound.channelsFrom(0).data(), sound.channelsFrom(0).data(), frames);
    return decibelsAt(sound, 0, frequency);
}

} // namespace kelvanor::test

std::ostream& kelvanor::host::operator<<(std::ostream& stream, const Event& event)
{
    // In the order of the event kinds. GoogleTest prints events with this when a comparison fails.
    constexpr std::array kKinds{"touch", "value", "release", "latency"};
    return stream << kKinds.at(static_cast<int>(event.kind)) << ' ' << event.parameter << ' ' << event.value;
}
