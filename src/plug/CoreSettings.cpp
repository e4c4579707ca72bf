/*
 * Translates the option numbers in the global settings into the values the core works with. Most
 * go through tables in which the option is the index, so the order of the entries must match the
 * order of the options.
 */
#include "plug/CoreSettings.h"

#include "plug/GlobalSettings.h"

#include <algorithm>
#include <array>

namespace kelvanor {
namespace {

constexpr std::array kUpdateRates{10, 20, 40};
// `read` halves the chosen length: option 1 gives a delay of 4096.
constexpr std::array kKernelLengths{2048, 8192, 32768, 131072};
constexpr std::array kMeterTypes{kMeterDigital, kMeterPPM, kMeterVU, kMeterBBC};
constexpr std::array kClipThresholds{1.0, 0.988553}; // 0 and -0.1 dB
// Empty means that the band keeps its own gain.
constexpr std::array<std::optional<float>, 3> kListeningGains{std::nullopt, 12.0f, 0.0f};
constexpr std::array<std::optional<float>, 2> kListeningQs{std::nullopt, 12.0f};

/// An option that is not in the table, as when nothing is saved, means its last entry.
template <typename Table>
auto lookUp(const Table& table, int option)
{
    // A negative option becomes a huge unsigned number, so -1 also ends at the last entry.
    return table[std::min(static_cast<std::size_t>(option), table.size() - 1)];
}

} // namespace

CoreSettings CoreSettings::read(const GlobalSettings& store)
{
    const auto option = [&](std::string_view name) {
        // With nothing saved every option is -1, so the flags tested against 0 come out true.
        return store.hasSavedValues() ? store.getOption(name) : GlobalSettings::kNothingSaved;
    };
    const int analyserSignal = option("Analyser Signal");

    return {
        .numberFormatSimple = option("Number format") != 0,
        .showTrueQ = option("Show True Q") != 0,
        .recallAutomates = option("A/B Automation") != 0,
        .fftUpdateRate = lookUp(kUpdateRates, option("FFT Update throttle")),
        .delayLength = lookUp(kKernelLengths, option("FFT IR Len")) / 2,
        .meterType = lookUp(kMeterTypes, option("Meter Type")),
        .clipThreshold = lookUp(kClipThresholds, option("Clip threshold")),
        .analyserFollowsMeters = analyserSignal == 2,
        .analyserPre = analyserSignal == 0,
        .soloMode = option("Solo Mode") == 1 ? SoloMode::kMute : SoloMode::kSelect,
        .autoListenGain = lookUp(kListeningGains, option("AutoListen Gain")),
        .autoListenQ = lookUp(kListeningQs, option("AutoListen Q")),
        .autoListenIgnoresQ = option("AutoListen Ignores Q") != 0,
    };
}

} // namespace kelvanor
