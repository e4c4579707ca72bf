/*
 * Hosts the built library for the benchmarks that measure it whole. An Insert writes the settings,
 * loads the library, makes an instance and sets its parameters to the workload's bands; the render
 * calls then feed it noise or silence block by block. Parameters are set as positions from 0 to 1,
 * so real units are converted first.
 */
#pragma once

// The built library in a host, with the workload's bands.

#include "Workload.h"

#include "host/Instance.h"
#include "host/System.h"
#include "platform/os/Registry.h"

#include <cmath>

namespace kelvanor::bench {

inline constexpr double kDigital = 0;
inline constexpr double kLinearPhase = 1;

struct KernelLength {
    int option; ///< Of "FFT IR Len".
    int frames;
};

inline constexpr KernelLength k8k{1, 8192};
inline constexpr KernelLength k128k{3, 131072};

/// Settings for a library that is loaded while this lives. They are kept apart from the user's own.
class Settings {
public:
    explicit Settings(KernelLength length)
    {
        // Must come before the write, so that it lands in the benchmarks' own folder. Only one
        // Settings should live at a time, as each removes the same key when it ends.
        setenv("XDG_CONFIG_HOME", (host::system::programFolder() / "bench-settings").c_str(), 1);
        os::writeRegistryText(kKey, "globals",
                              std::string(R"({"FFT IR Len": )") + std::to_string(length.option) + "}");
    }
    ~Settings() { os::removeRegistryKey(kKey); }

private:
    static constexpr std::string_view kKey = R"(SOFTWARE\Tarnwick\Kelvanor)";
};

inline double logPosition(double value, double lowest, double highest)
{
    // The lowest value gives 0 and the highest 1: 1000 Hz between 10 and 22000 gives about 0.6.
    // All three must be above 0.
    return std::log(value / lowest) / std::log(highest / lowest);
}

/// The default Q and slope are the workload's already.
inline void setWorkload(host::Instance& instance)
{
    // In the order of kWorkload, as both are read by the same index.
    const std::array<std::string, kWorkload.size()> names{"HPF",   "Band1", "Band2", "Band3", "Band4",
                                                          "Band5", "Band6", "LPF",   "HPF2"};
    for (std::size_t band = 0; band < names.size(); ++band) {
        const BandSettings& settings = kWorkload[band];
        const bool bell = settings.type == kEQBell;
        const double highest = settings.type == kEQLowPass ? 22050 : 22000;
        instance.set(names[band] + " Bypass", 0);
        instance.set(names[band] + " Frequency", logPosition(settings.frequency, bell ? 10 : 5, highest));
        // The range runs from -18 to 18 dB: 0 dB sits at 0.5, and 6 dB at 0.667.
        if (bell)
            instance.set(names[band] + " Gain", 0.5 + settings.gain / 36);
    }
    instance.set("Band1 Type", 1);
    instance.set("Band6 Type", 1);
}

struct Insert {
    Insert(double mode, KernelLength length, int blockFrames)
        : settings(length), frames(blockFrames), noise(frames), silence(frames), output(2 * frames)
    {
        setWorkload(instance);
        instance.set("Mode", mode);
        instance.settle();
    }

    void render(const float* const* inputs, int total)
    {
        // Both channels share one buffer, the second starting where the first ends. A total that
        // frames does not divide is rounded up to whole blocks, each given the same input.
        const std::array outputs{&output[0], &output[frames]};
        for (int done = 0; done < total; done += frames)
            instance.render(inputs, outputs.data(), frames);
    }

    void renderNoise(int total) { render(noise.refilled(), total); }
    void renderSilence(int total) { render(std::array{silence.data(), silence.data()}.data(), total); }

    // The order of the members matters: the settings are written before the library loads and
    // removed after it goes, the instance ends before its library, and frames is set before the
    // buffers sized by it.
    Settings settings;
    host::Library library;
    host::Instance instance{library, {.sampleRate = kSampleRate}};
    int frames;
    NoiseBlock<float> noise;
    std::vector<float> silence;
    std::vector<float> output;
};

} // namespace kelvanor::bench
