/*
 * Loads arbitrary bytes as a chunk, first with the preset flag off and then on, each time into a
 * fresh plug. A rejected chunk must leave the defaults, and an accepted one must render finite
 * sound and survive being saved, loaded and saved again.
 */
#include "fuzz/Fuzzer.h"

#include "plug/GlobalSettings.h"
#include "plug/Plug.h"

#include <algorithm>
#include <cmath>

namespace kelvanor::test {
namespace {

/// Past the ramp of the coefficients and the latency of the shortest kernel.
constexpr int kFrames = 1200;

bool rendersFinitely(Plug& plug)
{
    std::array<std::array<float, kFrames>, 2> audio{};
    for (int frame = 0; frame < kFrames; ++frame) {
        // A square wave of 100 frames on one side and a flip at every frame on the other.
        audio[0][frame] = frame % 100 < 50 ? 1 : -1;
        audio[1][frame] = frame % 2 == 0 ? 1 : -1;
    }
    const std::array channels{audio[0].data(), audio[1].data()};
    // Input and output are the same buffers, so the check below reads the result.
    plug.processReplacing(channels.data(), channels.data(), kFrames);

    const auto isFinite = [](float sample) { return std::isfinite(sample); };
    return std::ranges::all_of(audio[0], isFinite) && std::ranges::all_of(audio[1], isFinite);
}

void load(std::span<const std::uint8_t> chunk, bool isPreset)
{
    Plug plug(nullptr);
    const bool loaded = plug.setChunk(chunk, isPreset);
    for (int index = 0; index < kNumParams; ++index) {
        const float value = plug.getParameter(index);
        // NaN fails this too, since it compares false with both ends.
        require(value >= 0 && value <= 1, "values stay within 0..1");
        require(loaded || value == plug.getParameterDefault(index), "a failed load changes nothing");
    }
    if (!loaded)
        return;

    require(rendersFinitely(plug), "the sound is finite");
    const auto saved = plug.getChunk(isPreset);
    Plug reopened(nullptr);
    require(reopened.setChunk(saved, isPreset), "what is saved loads again");
    for (int index = 0; index < kNumParams; ++index)
        require(std::abs(reopened.getParameter(index) - plug.getParameter(index)) < 2e-6f,
                "and sounds the same");
    // A value may shift by less than 2e-6 on the way, yet the second save must not differ at all.
    require(std::ranges::equal(reopened.getChunk(isPreset), saved), "and saves as the same bytes");
}

} // namespace

void fuzzOneInput(std::string_view input)
{
    // The shortest kernel gives the most runs a second.
    [[maybe_unused]] static const bool prepared = [] {
        // Built before the setting changes, so nothing that this construction writes can undo the
        // 0.
        const Plug givesTheDefaults(nullptr);
        GlobalSettings::instance().setValue("FFT IR Len", 0);
        return true;
    }();

    const std::span chunk(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    load(chunk, false);
    load(chunk, true);
}

} // namespace kelvanor::test
